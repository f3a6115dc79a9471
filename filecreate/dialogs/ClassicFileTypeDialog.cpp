#include "filecreate/dialogs/ClassicFileTypeDialog.h"

#include "app/core/LumaqApp.h"

CClassicFileTypeDialog::CClassicFileTypeDialog(int templateId, CWnd* parent)
    : CFileTypeDialog(templateId, filecreate::NameRule::Classic, parent) {}

void CClassicFileTypeDialog::ExchangeCommon(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDX_Control(pDX, IDC_COMBO_SAVEMODE, m_cbSaveMode);
}

void CClassicFileTypeDialog::InitCommonControls() {
    SetTexts(UiGroup::FileCreate, {{1084, "IDC_STATIC_SAVEMODE"}});
    FillList(m_cbSaveMode, {"THK ONLY", "THK+ASCAN"}, 0);
}

BOOL CClassicFileTypeDialog::CheckPair(const CString& start, int startId, const CString& end, int endId,
                                       int mismatchFocusId) {
    const CLumaqAppApp& app = LumaqApp();
    for (const auto& [value, id] : {std::pair{&start, startId}, std::pair{&end, endId}}) {
        // A value that would break the template's cells gets the same message.
        if (!filecreate::IsSafeCellValue(*value))
            return RefuseMessage("IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ",
                                 IDS_MSG_FILECREATE_VALUE_1TO5000_ATOZZ, MB_ICONWARNING, id);
        if (!app.ValidateStartEndValue(*value, m_strProduct)) {
            FocusControl(id);
            return FALSE;
        }
    }
    if (CLumaqAppApp::IsNumericText(start) == CLumaqAppApp::IsNumericText(end))
        return TRUE;
    return RefuseMessage("IDS_MSG_FILECREATE_MISMATCH_VALUE_TYPE", IDS_MSG_FILECREATE_MISMATCH_VALUE_TYPE,
                         MB_ICONWARNING, mismatchFocusId);
}

BOOL CClassicFileTypeDialog::CheckOrder(const CString& start, const CString& end, int focusId) {
    if (CLumaqAppApp::LabelToNumber(start) <= CLumaqAppApp::LabelToNumber(end))
        return TRUE;
    return RefuseMessage("IDS_MSG_FILECREAE_START_MORETHAN_END", IDS_MSG_FILECREAE_START_MORETHAN_END,
                         MB_ICONWARNING, focusId);
}

BOOL CClassicFileTypeDialog::CheckCount(long long readings, const char* thkKey, int thkId,
                                        const char* ascanKey, int ascanId, int focusId) {
    if (SelectedText(m_cbSaveMode) == "THK+ASCAN") {
        if (readings > 160)
            return RefuseMessage(ascanKey, ascanId, MB_ICONWARNING, focusId);
    } else if (readings > 5000) {
        return RefuseMessage(thkKey, thkId, MB_ICONWARNING, focusId);
    }
    return TRUE;
}

long long CClassicFileTypeDialog::Span(const CString& start, const CString& end) {
    return (long long)CLumaqAppApp::LabelToNumber(end) - CLumaqAppApp::LabelToNumber(start) + 1;
}

void CClassicFileTypeDialog::FillClassicCommon(filecreate::ClassicCommon& values) const {
    values.model = WriterModel();
    values.type = m_strType;
    values.fileName = m_strFileName;
    values.saveMode = SelectedText(m_cbSaveMode);
}
