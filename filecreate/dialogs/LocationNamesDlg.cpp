/*
 * Runs the location-name editor. OnInitDialog builds a numbered row for each location with its
 * current label, and a click on the list starts an in-place edit whose report writes the text back
 * into the row. The buttons fill rows from the auto labeller or a .ulb file, or save the rows to
 * one. A click, OK and the auto labeller first re-read the label size from its edit and refuse a
 * size below 1 or above either limit. OK copies the rows into m_arrLabels and closes only when
 * each label passes, and RunLocationNamesDialog returns that list.
 */
#include "filecreate/dialogs/LocationNamesDlg.h"

#include "app/core/FileWork.h"
#include "app/core/LumaqApp.h"
#include "core/CrtNumber.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "filecreate/LocationLabelFile.h"
#include "filecreate/dialogs/AutoLabelerDlg.h"
#include "widgets/InPlaceEdit.h"

namespace filecreate {

namespace {

// Column 0 holds the row number and this column holds the label.
constexpr int kLabelColumn = 1;
constexpr const char* kLabelFileFilter = "ulb Files (*.ulb)|*.ulb||";

} // namespace

CLocationNames::CLocationNames(CWnd* parent) : CDialog(IDD_LOCATION_NAMES, parent) {
    MapCommand(IDOK, BN_CLICKED, [this] { OnBnClickedOk(); });
    MapCommand(IDC_BTN_AUTO_LABELER, BN_CLICKED, [this] { OnBnClickedAutoLabeler(); });
    MapCommand(IDC_BTN_OPEN_LABELS, BN_CLICKED, [this] { OnBnClickedOpen(); });
    MapCommand(IDC_BTN_SAVE_LABELS_AS, BN_CLICKED, [this] { OnBnClickedSaveAs(); });
    MapNotify(IDC_LIST_LOCATION_LABELS, NM_CLICK, [this](NotifyInfo& note) { OnNMClickLabelList(note); });
    MapMessage(widgets::WM_INPLACE_EDIT_REPORT,
               [this](WPARAM, LPARAM report) { return OnEndLabelEdit(report); });
}

void CLocationNames::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_LABEL_SIZE, m_nLabelSize);
    DDX_Control(pDX, IDC_LIST_LOCATION_LABELS, m_listLabels);
}

BOOL CLocationNames::OnInitDialog() {
    CDialog::OnInitDialog();
    const app::CLumaqAppApp& app = app::LumaqApp();
    SetWindowText(app.GetUiText(app::UiGroup::ManualFiles, "IDD_DIALOG_LOCATION_NAMES"));
    const std::pair<int, const char*> texts[] = {
        {IDC_STATIC_LABEL_SIZE, "IDC_STATIC_SIZE_OF_LABEL"},
        {IDOK, "IDC_BTN_IDOK"},
        {IDCANCEL, "IDC_BTN_IDCANCEL"},
        {IDC_BTN_AUTO_LABELER, "IDC_BTN_AUTO_LABELER"},
        {IDC_BTN_OPEN_LABELS, "IDC_BTN_OPEN"},
        {IDC_BTN_SAVE_LABELS_AS, "IDC_BTN_SAVEAS"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, app.GetUiText(app::UiGroup::ManualFiles, key));
    m_listLabels.InsertColumn(0, "Number", LVCFMT_LEFT, 50);
    m_listLabels.InsertColumn(kLabelColumn, "Label", LVCFMT_LEFT, 120);
    // Rows beyond the given labels start blank, and labels beyond m_nLocations are never shown, so
    // CollectLabels drops them on OK.
    for (int row = 0; row < m_nLocations; ++row) {
        m_listLabels.InsertItem(row, std::to_string(row + 1));
        const std::size_t at = std::size_t(row);
        m_listLabels.SetItemText(row, kLabelColumn,
                                 at < m_arrLabels.size() ? m_arrLabels[at] : std::string());
    }
    m_listLabels.SetExtendedStyle(m_listLabels.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    return TRUE;
}

int CLocationNames::RefuseLabelSize(const CString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    if (CWnd* edit = GetDlgItem(IDC_EDIT_LABEL_SIZE))
        edit->SetFocus();
    // Returns -1, so each caller can stop as soon as the result is not 0.
    return -1;
}

int CLocationNames::ValidateLabelSize() {
    const app::CLumaqAppApp& app = app::LumaqApp();
    // A text that is no number reads as 0.
    m_nLabelSize = crt::Atoi(GetDlgItemText(IDC_EDIT_LABEL_SIZE).c_str());
    // Both "abc" and "0" end here as 0 and are refused.
    if (m_nLabelSize <= 0)
        return RefuseLabelSize(
            app.GetMessageText("IDS_MSG_LOCATION_STR_ZERO_ERROR", app::IDS_MSG_LOCATION_STR_ZERO_ERROR));
    // Both caps apply, but the message names only m_nMaxLabelSize: with a cap of 17 and a limit of
    // 19, a size of 18 is refused with 17 in the text.
    if (m_nLabelSize > m_nMaxLabelSize || m_nLabelSize > m_nLabelSizeLimit)
        return RefuseLabelSize(
            app.GetMessageText("IDS_MSG_LOCATION_STR_RANGE", app::IDS_MSG_LOCATION_STR_RANGE) + " " +
            std::to_string(m_nMaxLabelSize));
    return 0;
}

void CLocationNames::OnNMClickLabelList(NotifyInfo& note) {
    note.result = 0;
    // No label is edited while the size is not valid.
    if (ValidateLabelSize() != 0)
        return;
    m_listLabels.HandleClick(0, note.point);
}

LRESULT CLocationNames::OnEndLabelEdit(LPARAM report) {
    const auto* edit = reinterpret_cast<const widgets::InPlaceEditReport*>(report);
    // A null report or a null text leaves the row unchanged.
    if (edit && edit->item.pszText)
        m_listLabels.SetItemText(edit->item.iItem, edit->item.iSubItem, edit->item.pszText);
    return 0;
}

void CLocationNames::CollectLabels() {
    m_arrLabels.clear();
    // Always exactly m_nLocations labels, one per row, whatever m_arrLabels held before.
    for (int row = 0; row < m_nLocations; ++row)
        m_arrLabels.push_back(m_listLabels.GetItemText(row, kLabelColumn));
}

void CLocationNames::OnBnClickedOk() {
    if (ValidateLabelSize() != 0 || !UpdateData(TRUE))
        return;
    CollectLabels();
    const app::CLumaqAppApp& app = app::LumaqApp();
    for (const std::string& label : m_arrLabels) {
        // Each label is checked for length, then emptiness, then its characters; the first failing
        // label keeps the dialog open and the labels after it are not checked.
        if (int(label.size()) > m_nLabelSize) {
            AfxMessageBox(app.GetMessageText("IDS_MSG_LABEL_STRING_LENGTH_ERROR",
                                             app::IDS_MSG_LABEL_STRING_LENGTH_ERROR),
                          MB_OK | MB_ICONERROR);
            return;
        }
        if (label.empty()) {
            AfxMessageBox(app.GetMessageText("IDS_MSG_LOCATION_STR_EMPTY", app::IDS_MSG_LOCATION_STR_EMPTY),
                          MB_OK | MB_ICONERROR);
            return;
        }
        // On a false result the dialog stays open, with no message of its own here.
        if (!app.ValidateLocationLabel(label))
            return;
    }
    EndDialog(IDOK);
}

void CLocationNames::OnBnClickedAutoLabeler() {
    if (ValidateLabelSize() != 0 || !UpdateData(TRUE))
        return;
    C4DAutoLabeler labeler;
    // One less than the label size but at least 1: a size of 5 gives 4, and a size of 1 gives 1.
    labeler.m_nMaxLabelSize = m_nLabelSize > 1 ? m_nLabelSize - 1 : 1;
    labeler.m_nEndIndex = m_nLocations; // also its number of locations
    if (labeler.DoModal() == IDOK && !labeler.m_arrLabels.IsEmpty()) {
        // The user's range of rows, numbered from 1, takes the labels in order.
        for (int number = labeler.m_nStartIndex; number <= labeler.m_nEndIndex; ++number) {
            const int label = number - labeler.m_nStartIndex;
            // Stops at the first number outside 1 to m_nLocations or when the labels run out; for
            // example, start 3, end 10 and 4 labels fill rows 3 to 6.
            if (number < 1 || number > m_nLocations || label >= labeler.m_arrLabels.GetSize())
                break;
            m_listLabels.SetItemText(number - 1, kLabelColumn, labeler.m_arrLabels[label]);
        }
    }
    // Runs whether or not the labeller returned OK, pushing the members back to the controls.
    UpdateData(FALSE);
}

std::string CLocationNames::LabelFileFolder() {
    return filecreate::LocationLabelFileFolder(platform::CurrentDirectory());
}

void CLocationNames::ShowFileError(const std::string& path) const {
    AfxMessageBox(app::LumaqApp().GetMessageText("IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN) + " - " + path,
                  MB_OK | MB_ICONERROR);
}

void CLocationNames::OnBnClickedOpen() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, kLabelFileFilter);
    dialog.m_strInitialDir = LabelFileFolder();
    dialog.m_strTitle = app::LumaqApp().GetMessageText("IDS_STR_FILEOPENTITLE", app::IDS_STR_FILEOPENTITLE);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = dialog.GetPathName();
    filecreate::LabelFileRead read;
    // The result is looked at only when RunFileWork returns true.
    if (app::RunFileWork(path, [&] { read = filecreate::ReadLocationLabelFile(path); })) {
        if (const auto& labels = read.labels) {
            std::vector<std::string> rows;
            for (int row = 0; row < m_nLocations; ++row)
                rows.push_back(m_listLabels.GetItemText(row, kLabelColumn));
            // The rows' current labels go in and the result is written back row by row, so rows
            // that ApplyLocationLabels leaves alone keep their text.
            filecreate::ApplyLocationLabels(rows, *labels);
            for (int row = 0; row < m_nLocations; ++row)
                m_listLabels.SetItemText(row, kLabelColumn, rows[std::size_t(row)]);
        } else {
            // A file over kMaxLabelFileBytes gets the size reason after its path; any other
            // failure names only the path.
            ShowFileError(read.failure == platform::ReadFailure::TooLarge
                              ? path + app::LargerThanReason(filecreate::kMaxLabelFileBytes)
                              : path);
        }
    }
    UpdateData(FALSE);
}

void CLocationNames::OnBnClickedSaveAs() {
    // ValidateLabelSize is not called here, so labels are saved whatever their length.
    if (!UpdateData(TRUE))
        return;
    // The writer asks before it replaces a file (also one whose ".ulb" it
    // adds), so the file dialog does not ask as well.
    CFileDialog dialog(false, "ulb", nullptr, OFN_HIDEREADONLY, kLabelFileFilter);
    dialog.m_strInitialDir = LabelFileFolder();
    dialog.m_strTitle = app::LumaqApp().GetMessageText("IDS_STR_FILESAVETITLE", app::IDS_STR_FILESAVETITLE);
    if (dialog.DoModal() != IDOK)
        return;
    CollectLabels();
    // The labels go out as they stand; OK checks them.
    const filecreate::WriteOutcome outcome =
        filecreate::WriteLocationLabelFile(filecreate::WriteContext{}, dialog.GetPathName(), m_arrLabels);
    // Every result but Failed ends quietly here.
    if (outcome.result != filecreate::WriteResult::Failed)
        return;
    // A failure that carries a message key with text shows the writer's message; otherwise the
    // open-error text names the path.
    if (*outcome.messageKey)
        filecreate::ShowWriteOutcome(outcome);
    else
        ShowFileError(outcome.path);
}

std::optional<std::vector<std::string>> RunLocationNamesDialog(const LocationNamesRequest& request) {
    CLocationNames dialog;
    // The request is copied in before DoModal, because OnInitDialog builds the rows from these
    // members.
    dialog.m_nLabelSizeLimit = request.labelSizeLimit;
    dialog.m_nLocations = request.locations;
    dialog.m_nLabelSize = request.labelSize;
    dialog.m_nMaxLabelSize = request.maxLabelSize;
    dialog.m_arrLabels = request.labels;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // After OK this is the list from CollectLabels, one label per location.
    return dialog.m_arrLabels;
}

} // namespace filecreate
