/*
 * Backs the manual template dialog. The ID edit's text is kept in m_strIdList with CR LF line ends
 * and shown with bare LF. It is parsed into the ID list only once the description passes. The
 * pattern and IDs are then written as the manual template. ParseManualIds clears the list first,
 * so a refused parse leaves nothing for CreateDataFile.
 */
#include "filecreate/dialogs/FileTypeManualZenta.h"

#include "app/core/LumaqApp.h"
#include "filecreate/ManualIdList.h"
#include "filecreate/ZodTemplate.h"

namespace filecreate {

namespace {

// The edit shows its lines with the line breaks of the window layer.
std::string LfLines(const std::string& crLfLines) {
    // Drops each CR that directly precedes an LF and keeps every other byte, so "A\r\nB\r" becomes
    // "A\nB\r".
    std::string lines;
    for (std::size_t i = 0; i < crLfLines.size(); ++i)
        if (!(crLfLines[i] == '\r' && i + 1 < crLfLines.size() && crLfLines[i + 1] == '\n'))
            lines += crLfLines[i];
    return lines;
}

} // namespace

CFileTypeManualZENTA::CFileTypeManualZENTA(CWnd* parent)
    : CZodFileTypeDialog(IDD_FILETYPE_MANUAL_ZENTA, parent) {}

void CFileTypeManualZENTA::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDV_MaxChars(pDX, m_strFileName, 32);
    DDX_Control(pDX, IDC_COMBO_PATTERN, m_cbPattern);
    DDX_CBString(pDX, IDC_COMBO_PATTERN, m_strPattern);
    ExchangeDescription(pDX);
    ExchangeNotesFile(pDX);
    // On read-back the text goes through CrLfLines, so the member keeps the CR LF form that the
    // parser is given.
    if (pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, IDC_EDIT_MANUAL_IDS, m_strIdList);
        m_strIdList = filecreate::CrLfLines(m_strIdList);
    } else {
        // A copy is exchanged, so showing the text leaves m_strIdList untouched.
        CString shown = LfLines(m_strIdList);
        DDX_Text(pDX, IDC_EDIT_MANUAL_IDS, shown);
    }
}

void CFileTypeManualZENTA::InitDialogControls() {
    SetTexts(app::UiGroup::FileCreate,
             {{IDC_STATIC_PATTERN, "IDC_STATIC_PATTERN"}, {IDC_STATIC_ID, "IDC_STATIC_ID"}});
    FillList(m_cbPattern, {"STANDARD", "REVERSE"}, 0);
}

BOOL CFileTypeManualZENTA::ValidateInput() {
    // The IDs are parsed only when the description passes.
    return ValidateDescription() && ParseManualIds();
}

BOOL CFileTypeManualZENTA::ParseManualIds() {
    using filecreate::ManualIdProblem;
    // Cleared before parsing, so every refusal below leaves no IDs and a count of 0.
    m_nIdCount = 0;
    m_arrIds.clear();
    const filecreate::ManualIdList list = filecreate::ParseManualIdList(m_strIdList);
    const app::CLumaqAppApp& app = app::LumaqApp();
    auto refuse = [&](const char* key) {
        return Refuse(app.GetUiText(app::UiGroup::CheckMessages, key), MB_ICONERROR, 0);
    };
    // One problem is reported per parse, whichever one the parser set.
    switch (list.problem) {
    case ManualIdProblem::None:
        break;
    case ManualIdProblem::TooLong:
        return refuse("IDS_MSG_ID_MAX_LENGTH_ERROR");
    case ManualIdProblem::TooMany:
        // Only this refusal uses a message with a built-in fallback and moves the focus to the ID
        // edit; the other refusals pass 0.
        return RefuseMessage("IDS_MSG_ARRAY_SIZE_TOO_LARGE", app::IDS_MSG_ARRAY_SIZE_TOO_LARGE, MB_ICONERROR,
                             IDC_EDIT_MANUAL_IDS);
    case ManualIdProblem::BadCharacter:
        // The app check is called only for its warning; its result is ignored, and the dialog
        // refuses anyway.
        app.ValidateManualId(list.offendingId); // shows its warning
        FocusControl(IDC_EDIT_MANUAL_IDS);
        return FALSE;
    case ManualIdProblem::Blank:
        return refuse("IDS_MSG_ID_CANNOT_BE_BLANK");
    case ManualIdProblem::Duplicate:
        // The offending ID is appended after " - ", so the message names which ID is repeated.
        return Refuse(app.GetUiText(app::UiGroup::CheckMessages, "IDS_MSG_ID_DUPLICATE_STRING") + " - " +
                          list.offendingId,
                      MB_ICONERROR, 0);
    }
    m_arrIds = list.ids;
    // The count always mirrors the size of the list that was just accepted.
    m_nIdCount = int(m_arrIds.size());
    return TRUE;
}

BOOL CFileTypeManualZENTA::CreateDataFile() {
    filecreate::ZodManualValues v;
    FillZodCommon(v);
    v.pattern = m_strPattern;
    v.ids = m_arrIds;
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteZodManual(WriteContext(), v), false);
}

} // namespace filecreate
