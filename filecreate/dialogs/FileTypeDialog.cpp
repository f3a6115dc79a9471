/*
 * Implements what the file-type dialogs share and the ZOD subclass. OnBnClickedOk is the one path
 * to a file: data exchange, the empty-name check, the name-rule check, the subclass's
 * ValidateInput, LoadNotes and CreateDataFile, and the dialog closes only when the last returns
 * TRUE. The refusal helpers show a message box, then move the focus and return FALSE, so a check
 * can simply return them. The ZOD part adds the description fields, the notes-file picker and
 * reader, the messages for dimension codes and the handling of custom-point presets. For a
 * magnetic model it hides the notes row and closes up the gap it leaves.
 */
#include "filecreate/dialogs/FileTypeDialog.h"

#include "app/core/FileWork.h"
#include "app/core/LumaqApp.h"
#include "core/Ascii.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "filecreate/CustomPoints.h"
#include "filecreate/NotesFile.h"

namespace filecreate {

namespace {

// Replaces every occurrence and resumes the search after the inserted text, so a replacement that
// contains the searched text is not scanned again; for example, "max 16" with "16" to "32" gives
// "max 32".
CString ReplaceAll(CString text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The messages of the dimension checks, five per dimension.
constexpr const char* kDimensionWords[] = {"FIRST", "SECOND", "THIRD"};
// Five problems for each dimension give the codes 1 to 15: code c takes word (c-1)/5 and problem
// (c-1)%5.
constexpr const char* kDimensionProblems[] = {"START_ID_ZERO_LENGTH", "START_ID_TOO_LONG",
                                              "END_ID_ZERO_LENGTH", "END_ID_DIFFERENT_LENGTH",
                                              "START_END_ID_CHARACTER_MISMATCH"};

// The start of a refused line, short enough for a message box: at most
// kShownCharacters characters (a UTF-8 sequence counts as one and is never
// cut), then an ellipsis.
constexpr std::size_t kShownCharacters = 60;

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), and cuts the text just before
// the 61st character starts. A 70-character ASCII line becomes its first 60 characters plus "...",
// while a line of exactly 60 comes back whole.
std::string ShownExcerpt(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool continues = (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
        if (!continues && characters++ == kShownCharacters)
            return text.substr(0, at) + "...";
    }
    return text;
}

} // namespace

CFileTypeDialog::CFileTypeDialog(int templateId, filecreate::NameRule nameRule, CWnd* parent)
    : CDialog(templateId, parent), m_nameRule(nameRule) {
    // IDOK is mapped here so every subclass shares the Create File sequence.
    MapCommand(IDOK, BN_CLICKED, [this] { OnBnClickedOk(); });
}

BOOL CFileTypeDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTexts(app::UiGroup::FileCreate,
             {{IDC_STATIC_FILENAME, "IDC_STATIC_FILENAME"}, {IDOK, "IDC_BTN_CREATEFILE"}});
    SetTexts(app::UiGroup::ManualFiles, {{IDCANCEL, "IDC_BTN_IDCANCEL"}});
    // The subclass fills its own controls after the common captions; the ZOD OnInitDialog then
    // adds its own texts and may hide the notes row.
    InitDialogControls();
    return TRUE;
}

void CFileTypeDialog::OnBnClickedOk() {
    // A failed exchange, such as a text over a DDV length limit, has already shown MFC's message,
    // so the press just stops.
    if (!UpdateData(TRUE))
        return;
    if (m_strFileName.IsEmpty()) {
        RefuseMessage("IDS_MSG_FILECREATE_ENTERFILENAME", app::IDS_MSG_FILECREATE_ENTERFILENAME,
                      MB_ICONWARNING, IDC_EDIT_FILENAME);
        return;
    }
    // Each step shows its own refusal. Notes are read only for input that passed every other
    // check, and the result of CreateDataFile decides whether the dialog closes.
    if (!CheckFileName() || !ValidateInput() || !LoadNotes())
        return;
    if (CreateDataFile())
        EndDialog(IDOK);
}

BOOL CFileTypeDialog::CheckFileName() {
    const filecreate::NameRule rule = FileNameRule();
    if (filecreate::IsAcceptableTemplateName(m_strFileName, rule))
        return TRUE;
    const app::CLumaqAppApp& app = app::LumaqApp();
    // These two rules get the plain invalid-name message; focus id 0 leaves the focus where it is.
    if (rule == filecreate::NameRule::Classic || rule == filecreate::NameRule::Notes16)
        return RefuseMessage("IDS_MSG_FILE_INVALIDFILENAME", app::IDS_MSG_FILE_INVALIDFILENAME, MB_ICONERROR,
                             0);
    // A translation written with the short limit still names the right one.
    const CString text =
        rule == filecreate::NameRule::Zod
            ? app.GetMessageText("IDS_MSG_FILE_INVALIDFILENAME_ZENTA",
                                 app::IDS_MSG_FILE_INVALIDFILENAME_ZENTA)
            : app.GetMessageText("IDS_MSG_FILE_INVALIDFILENAME", app::IDS_MSG_FILE_INVALIDFILENAME);
    return Refuse(ReplaceAll(text, "16", "32"), MB_ICONERROR, 0);
}

const filecreate::GaugeModel* CFileTypeDialog::WriterModel() const {
    // The lookup by model name takes precedence; the handed-over row is used only when the name is
    // not a known model, and both may be null.
    if (const filecreate::GaugeModel* model = filecreate::FindGaugeModel(m_strProduct))
        return model;
    return m_pProductRow;
}

filecreate::WriteContext CFileTypeDialog::WriteContext() const {
    // Starts from the application's context and overrides only the clock; an empty m_localTime is
    // passed on as it is.
    filecreate::WriteContext ctx = filecreate::AppWriteContext();
    ctx.localTime = m_localTime;
    return ctx;
}

BOOL CFileTypeDialog::FinishWrite(const filecreate::WriteOutcome& outcome, bool closeOnlyWhenWritten) const {
    filecreate::ShowWriteOutcome(outcome);
    // With closeOnlyWhenWritten false this is always TRUE; with true, any result other than
    // Written keeps the dialog open.
    return !closeOnlyWhenWritten || outcome.result == filecreate::WriteResult::Written;
}

void CFileTypeDialog::SetTexts(app::UiGroup group, std::initializer_list<std::pair<int, const char*>> texts) {
    const app::CLumaqAppApp& app = app::LumaqApp();
    for (const auto& [id, key] : texts) {
        if (id == 0)
            SetWindowText(app.GetUiText(group, key));
        else
            SetDlgItemText(id, app.GetUiText(group, key));
    }
}

void CFileTypeDialog::FillList(CComboBox& list, std::initializer_list<const char*> entries, int selected) {
    list.ResetContent();
    for (const char* entry : entries)
        list.AddString(entry);
    // An index out of range leaves no selection, which SelectedText then reports as an empty text.
    list.SetCurSel(selected);
}

CString CFileTypeDialog::SelectedText(const CComboBox& list) {
    const int selected = list.GetCurSel();
    // GetCurSel returns a negative value when nothing is selected.
    return selected < 0 ? CString() : CString(list.GetLBText(selected));
}

BOOL CFileTypeDialog::Refuse(const CString& text, unsigned icon, int focusId) {
    // The box is modal, so the focus moves only after the user dismisses it.
    AfxMessageBox(text, MB_OK | icon);
    FocusControl(focusId);
    return FALSE;
}

BOOL CFileTypeDialog::RefuseMessage(const char* key, int builtInId, unsigned icon, int focusId) {
    return Refuse(app::LumaqApp().GetMessageText(key, builtInId), icon, focusId);
}

void CFileTypeDialog::FocusControl(int id) {
    // Id 0 keeps the current focus; an id with no control is also ignored.
    if (id == 0)
        return;
    if (CWnd* control = GetDlgItem(id))
        control->SetFocus();
}

// ---- the ZOD dialogs ----

CZodFileTypeDialog::CZodFileTypeDialog(int templateId, CWnd* parent)
    : CFileTypeDialog(templateId, filecreate::NameRule::Zod, parent) {
    MapCommand(IDC_BTN_SELECT_FILE, BN_CLICKED, [this] { OnBnClickedSelectFile(); });
}

BOOL CZodFileTypeDialog::OnInitDialog() {
    CFileTypeDialog::OnInitDialog();
    SetTexts(app::UiGroup::FileCreate, {{IDC_STATIC_DESCRIPTION, "IDC_STATIC_DESCRIPTION"},
                                        {IDC_STATIC_LOCATION, "IDC_STATIC_LOCATION"},
                                        {IDC_STATIC_INSPECTOR_ID, "IDC_STATIC_INSPECTOR_ID"},
                                        {IDC_STATIC_NOTES_FILE, "IDC_STATIC_NOTES_FILE"},
                                        {IDC_BTN_SELECT_FILE, "IDC_STATIC_SELECT_FILE"}});
    const filecreate::GaugeModel* model = WriterModel();
    // This happens only when the subclass opts in and the writer's model is magnetic; a null model
    // keeps the row.
    if (HidesNotesForMagnetic() && model && model->IsMagnetic()) {
        for (int id : {IDC_STATIC_NOTES_FILE, IDC_BTN_SELECT_FILE, IDC_EDIT_NOTES_FILE})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
        CloseNotesRowGap();
    }
    return TRUE;
}

CRect CZodFileTypeDialog::ControlRect(CWnd& control) const {
    CRect rect;
    control.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CZodFileTypeDialog::CloseNotesRowGap() {
    CWnd* notes = GetDlgItem(IDC_EDIT_NOTES_FILE);
    CWnd* above = GetDlgItem(IDC_EDIT_INSPECTOR_ID);
    const ui::DialogTemplate* tpl = Template();
    if (!notes || !above || !tpl)
        return;
    // The rows below move up by the notes row's pitch, so the buttons stand
    // as far below the inspector ID as they stood below the notes.
    const CRect notesRow = ControlRect(*notes);
    // The pitch is the distance between the tops of the two edits. For example, the inspector edit
    // at 100 and the notes edit at 124 give 24, so a button at 150 moves to 126 and the window
    // loses 24 pixels.
    const int shift = notesRow.top - ControlRect(*above).top;
    // A pitch of zero or less moves nothing.
    if (shift <= 0)
        return;
    for (const ui::ControlTemplate& c : tpl->controls) {
        // Template entries whose ids are not positive are not looked up.
        CWnd* control = c.id > 0 ? GetDlgItem(c.id) : nullptr;
        if (!control)
            continue;
        CRect rect = ControlRect(*control);
        // Only controls whose top lies at or below the bottom of the notes row move; the hidden
        // row and everything above it stay in place.
        if (rect.top < notesRow.bottom)
            continue;
        rect.OffsetRect(0, -shift);
        control->MoveWindow(rect);
    }
    CRect window;
    GetWindowRect(&window);
    window.bottom -= shift;
    // The window loses the same height from its bottom edge.
    MoveWindow(window);
}

void CZodFileTypeDialog::ExchangeDescription(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_DESCRIPTION, m_strDescription);
    // All three description fields share the 32-character limit.
    DDV_MaxChars(pDX, m_strDescription, 32);
    DDX_Text(pDX, IDC_EDIT_LOCATION, m_strLocation);
    DDV_MaxChars(pDX, m_strLocation, 32);
    DDX_Text(pDX, IDC_EDIT_INSPECTOR_ID, m_strInspectorId);
    DDV_MaxChars(pDX, m_strInspectorId, 32);
}

void CZodFileTypeDialog::ExchangeNotesFile(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_NOTES_FILE, m_strNotesFile);
}

BOOL CZodFileTypeDialog::ValidateDescription() {
    const app::CLumaqAppApp& app = app::LumaqApp();
    const std::pair<const CString*, int> fields[] = {
        {&m_strDescription, IDC_EDIT_DESCRIPTION},
        {&m_strLocation, IDC_EDIT_LOCATION},
        {&m_strInspectorId, IDC_EDIT_INSPECTOR_ID},
    };
    for (const auto& [text, id] : fields)
        if (!app.ValidateFieldText(*text)) {
            FocusControl(id);
            return FALSE;
        }
    return TRUE;
}

BOOL CZodFileTypeDialog::ValidatePrefix(const CString& prefix) {
    // An empty prefix is allowed; only a non-empty one goes through the gauge-ID check.
    if (prefix.IsEmpty() || app::LumaqApp().ValidateGaugeId(prefix))
        return TRUE;
    FocusControl(IDC_EDIT_PREFIX);
    return FALSE;
}

BOOL CZodFileTypeDialog::ValidateIdCells(std::initializer_list<std::pair<const CString*, int>> fields) {
    // The first unsafe field gets the message and the focus, and the fields after it are not
    // checked.
    for (const auto& [value, id] : fields)
        if (!filecreate::IsSafeCellValue(*value))
            return RefuseMessage("IDS_MSG_FILECREATE_VALUE_ZENTA_ID", app::IDS_MSG_FILECREATE_VALUE_ZENTA_ID,
                                 MB_ICONWARNING, id);
    return TRUE;
}

BOOL CZodFileTypeDialog::RefuseDimensionCode(int code, std::initializer_list<std::pair<int, int>> fields) {
    if (code == 0)
        return TRUE;
    // For example, code 12 gives dimension 11/5 = 2 (THIRD) and problem 11%5 = 1
    // (START_ID_TOO_LONG), so the focus goes to the start edit of the third pair.
    const std::size_t dimension = std::size_t(code - 1) / 5, problem = std::size_t(code - 1) % 5;
    // A code whose dimension has no field pair here returns FALSE without a message; a negative
    // code wraps to a huge value and ends here too.
    if (dimension >= fields.size())
        return FALSE;
    const std::pair<int, int> edits = fields.begin()[dimension];
    const std::string key =
        std::string("IDS_MSG_") + kDimensionWords[dimension] + "_DIMENSION_" + kDimensionProblems[problem];
    // The text comes from the CheckMessages interface group, not from the message table.
    return Refuse(app::LumaqApp().GetUiText(app::UiGroup::CheckMessages, key), MB_ICONERROR,
                  problem < 2 ? edits.first : edits.second);
}

BOOL CFileTypeDialog::IncrementsDiffer(const CString& first, const CString& second) {
    // The comparison ignores case; equal orders give a warning and leave the focus where it is.
    if (!ascii::EqualsNoCase(first, second))
        return TRUE;
    AfxMessageBox(app::LumaqApp().GetMessageText("IDS_MSG_FILECREATE_1STINC_2NDINC_EQUAL",
                                                 app::IDS_MSG_FILECREATE_1STINC_2NDINC_EQUAL),
                  MB_OK | MB_ICONWARNING);
    return FALSE;
}

void CZodFileTypeDialog::FillCustomPointList(CComboBox& list, int textLabelId, CustomPointPattern& pattern) {
    pattern.m_strListText.Empty();
    SetDlgItemText(textLabelId, pattern.m_strListText);
    list.ResetContent();
    for (const char* preset : filecreate::CustomPointPresetNames())
        list.AddString(preset);
    list.SetCurSel(0);
    // Clearing the points keeps the pattern in line with the empty label until ChooseCustomPoints
    // applies a preset.
    pattern.m_arrPoints.clear();
}

void CZodFileTypeDialog::ChooseCustomPoints(const CComboBox& list, CustomPointPattern& pattern,
                                            CString& preset) {
    // Reading the controls first keeps typed values from being overwritten by the write-back
    // below; a failed read leaves the pattern unchanged.
    if (!UpdateData(TRUE))
        return;
    preset = SelectedText(list);
    pattern.Apply(preset);
    // Writes every member back to the controls, including the pattern's list text when the
    // subclass exchanges it into its label.
    UpdateData(FALSE);
}

void CZodFileTypeDialog::OnBnClickedSelectFile() {
    // Reads the controls first so the UpdateData(FALSE) at the end does not discard the other
    // edits.
    UpdateData(TRUE);
    // The "data" folder below the file-creation folder, where notes fetched
    // from the gauge land; the file-creation folder itself when it has none.
    const std::string creationFolder =
        app::LumaqApp().m_hostFolders.DataFolder(app::LumaqApp().m_strHostDirPath.Str());
    std::string start = creationFolder + "/data";
    if (!platform::IsDirectory(start))
        start = creationFolder;
    // The notes dialog names its files ".CSV"; older notes files end in ".txt".
    CFileDialog dialog(true, nullptr, "", OFN_OVERWRITEPROMPT,
                       "Notes Files (*.txt *.csv)|*.txt;*.csv|All Files (*.*)|*.*||");
    dialog.m_strInitialDir = start;
    dialog.m_strTitle =
        app::LumaqApp().GetMessageText("IDS_STR_FILESELECTTITLE", app::IDS_STR_FILESELECTTITLE);
    // Cancelling clears the notes path, so no notes file is loaded afterwards.
    m_strNotesFile = dialog.DoModal() == IDOK ? CString(dialog.GetPathName()) : CString();
    SetDlgItemText(IDC_EDIT_NOTES_FILE, m_strNotesFile);
    UpdateData(FALSE);
}

BOOL CZodFileTypeDialog::ReadNotesFile(const CString& path) {
    // A file that cannot be opened leaves the notes an earlier press loaded.
    filecreate::NotesFileRead read;
    // When the file operation fails, the method returns FALSE before either check and m_arrNotes
    // stays as it was.
    if (!app::RunFileWork(path, [&] {
            read = filecreate::ReadNotesFile(path.Str(), {m_arrNotes.begin(), m_arrNotes.end()});
        }))
        return FALSE;
    const app::CLumaqAppApp& app = app::LumaqApp();
    if (read.tooLarge)
        return Refuse(app.GetMessageText("IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN) + " - " + path +
                          app::LargerThanReason(filecreate::kMaxNotesFileBytes),
                      MB_ICONERROR, 0);
    // A template picked as the notes file is easy to mistake for one.
    if (!read.notes)
        return Refuse(
            app.GetMessageText("IDS_MSG_FILECREATE_NOT_NOTES_FILE", app::IDS_MSG_FILECREATE_NOT_NOTES_FILE) +
                " " + path,
            MB_ICONERROR, 0);
    // The old lines are replaced only after the read has passed both checks.
    m_arrNotes.RemoveAll();
    for (const auto& line : *read.notes)
        m_arrNotes.Add(line);
    return TRUE;
}

BOOL CZodFileTypeDialog::LoadNotes() {
    // Having no notes file is not an error, and m_arrNotes keeps whatever it held.
    if (m_strNotesFile.IsEmpty())
        return TRUE;
    const app::CLumaqAppApp& app = app::LumaqApp();
    if (!ReadNotesFile(m_strNotesFile)) {
        FocusControl(IDC_EDIT_NOTES_FILE);
        return FALSE;
    }
    std::vector<std::string> notes(m_arrNotes.begin(), m_arrNotes.end());
    // Gives the index of the first unsafe line, or nothing; that line is shown shortened by
    // ShownExcerpt.
    const auto bad = filecreate::FirstUnsafeNoteLine(notes);
    if (!bad)
        return TRUE;
    const CString text = app.GetMessageText("IDS_MSG_FILECREATE_NOTES_LINE_INVALID",
                                            app::IDS_MSG_FILECREATE_NOTES_LINE_INVALID);
    return Refuse(text + " " + m_strNotesFile + "\n" + ShownExcerpt(notes[*bad]), MB_ICONERROR,
                  IDC_EDIT_NOTES_FILE);
}

void CZodFileTypeDialog::FillZodCommon(filecreate::ZodCommon& values) const {
    values.model = WriterModel();
    values.type = m_strType;
    values.fileName = m_strFileName;
    values.description = m_strDescription;
    values.location = m_strLocation;
    values.inspectorId = m_strInspectorId;
    // Copies the lines that LoadNotes loaded into the writer's values.
    values.notes.assign(m_arrNotes.begin(), m_arrNotes.end());
}

} // namespace filecreate
