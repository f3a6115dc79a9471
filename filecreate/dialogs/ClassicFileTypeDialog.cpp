/*
 * Shared base of the classic file-type dialogs. It exchanges the file name and save mode and fills
 * the save-mode and increment lists. It gives derived dialogs checks for a start and end pair,
 * their order, the reading count and the increments, plus Span for counting and FillClassicCommon
 * for the writer's values. Each check returns FALSE after showing its message or moving focus, so
 * a derived dialog can stop at the first failure.
 */
#include "filecreate/dialogs/ClassicFileTypeDialog.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

CClassicFileTypeDialog::CClassicFileTypeDialog(int templateId, CWnd* parent)
    : CFileTypeDialog(templateId, filecreate::NameRule::Classic, parent) {}

void CClassicFileTypeDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDX_Control(pDX, IDC_COMBO_SAVEMODE, m_cbSaveMode);
}

BOOL CClassicFileTypeDialog::OnInitDialog() {
    CFileTypeDialog::OnInitDialog();
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_SAVEMODE, "IDC_STATIC_SAVEMODE"}});
    // THK ONLY is the default selection; CheckCount reads the selection as text.
    FillList(m_cbSaveMode, {"THK ONLY", "THK+ASCAN"}, 0);
    return TRUE;
}

void CClassicFileTypeDialog::ExchangeAxis(CDataExchange* pDX, const ClassicAxis& axis, CString& start,
                                          CString& end) {
    DDX_Text(pDX, axis.startId, start);
    DDX_Text(pDX, axis.endId, end);
}

void CClassicFileTypeDialog::ExchangeList(CDataExchange* pDX, int listId, CComboBox& list, CString& text) {
    DDX_Control(pDX, listId, list);
    DDX_CBString(pDX, listId, text);
}

void CClassicFileTypeDialog::SetAxisTexts(std::initializer_list<ClassicAxis> axes) {
    for (const ClassicAxis& axis : axes)
        SetTexts(app::UiGroup::FileCreate,
                 {{axis.startLabelId, axis.startKey}, {axis.endLabelId, axis.endKey}});
}

void CClassicFileTypeDialog::InitIncrementLists(CComboBox& first, CComboBox& second) {
    SetTexts(app::UiGroup::FileCreate,
             {{IDC_STATIC_1ST_INC, "IDC_STATIC_1ST_INC"}, {IDC_STATIC_2ND_INC, "IDC_STATIC_2ND_INC"}});
    // The defaults are ROW for the first list and COL for the second, so the two lists start out
    // different.
    FillList(first, {"ROW", "COL", "ELEV"}, 0);
    FillList(second, {"ROW", "COL", "ELEV"}, 1);
}

BOOL CClassicFileTypeDialog::CheckPair(const ClassicAxis& axis, const CString& start, const CString& end) {
    const app::CLumaqAppApp& app = app::LumaqApp();
    // Start is checked before end: first as a cell value, then by the application's start and end
    // rules, which only set focus here.
    for (const auto& [value, id] : {std::pair{&start, axis.startId}, std::pair{&end, axis.endId}}) {
        // A value that would break the template's cells gets the same message.
        if (!filecreate::IsSafeCellValue(*value))
            return RefuseMessage("IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ",
                                 app::IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ, MB_ICONWARNING, id);
        if (!app.ValidateStartEndValue(*value, m_strProduct)) {
            FocusControl(id);
            return FALSE;
        }
    }
    // Passes when both values are numeric or both are not; "5" with "AB" is refused with focus on
    // the axis's refusal field.
    if (app::CLumaqAppApp::IsNumericText(start) == app::CLumaqAppApp::IsNumericText(end))
        return TRUE;
    return RefuseMessage("IDS_MSG_FILECREATE_MISMATCH_VALUE_TYPE",
                         app::IDS_MSG_FILECREATE_MISMATCH_VALUE_TYPE, MB_ICONWARNING, axis.refusalFocusId);
}

BOOL CClassicFileTypeDialog::CheckOrder(const ClassicAxis& axis, const CString& start, const CString& end) {
    // Equal values pass, so an axis with a single value is accepted.
    if (app::CLumaqAppApp::LabelToNumber(start) <= app::CLumaqAppApp::LabelToNumber(end))
        return TRUE;
    return RefuseMessage("IDS_MSG_FILECREAE_START_MORETHAN_END", app::IDS_MSG_FILECREAE_START_MORETHAN_END,
                         MB_ICONWARNING, axis.refusalFocusId);
}

BOOL CClassicFileTypeDialog::CheckCount(long long readings, const ClassicCountMessages& messages,
                                        int focusId) {
    // THK+ASCAN allows up to 160 readings and any other mode up to 5000; a count equal to the
    // limit passes.
    if (SelectedText(m_cbSaveMode) == "THK+ASCAN") {
        if (readings > 160)
            return RefuseMessage(messages.ascanKey, messages.ascanId, MB_ICONWARNING, focusId);
    } else if (readings > 5000) {
        return RefuseMessage(messages.thkKey, messages.thkId, MB_ICONWARNING, focusId);
    }
    return TRUE;
}

BOOL CClassicFileTypeDialog::CheckCountAndIncrements(long long readings, const ClassicCountMessages& messages,
                                                     int focusId, const CString& firstInc,
                                                     const CString& secondInc) {
    // The count is checked first, so both checks run even when the count fails. The result is TRUE
    // only when both pass.
    const BOOL counted = CheckCount(readings, messages, focusId);
    return IncrementsDiffer(firstInc, secondInc) && counted;
}

long long CClassicFileTypeDialog::Span(const CString& start, const CString& end) {
    // An inclusive count computed in long long: start 3 and end 7 give 5.
    return (long long)app::CLumaqAppApp::LabelToNumber(end) - app::CLumaqAppApp::LabelToNumber(start) + 1;
}

void CClassicFileTypeDialog::FillClassicCommon(filecreate::ClassicCommon& values) {
    values.model = WriterModel();
    values.type = m_strType;
    values.fileName = m_strFileName;
    values.saveMode = SelectedText(m_cbSaveMode);
    // Upper-cased after the copy, so the writer receives the name as typed.
    m_strFileName.MakeUpper();
}

} // namespace filecreate
