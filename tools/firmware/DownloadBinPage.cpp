/*
 * The dialog page that starts a firmware upgrade. It labels its controls with texts from the
 * software-upgrade group. It enables Download only once an image is picked, and shows
 * gauge-specific instructions each time the page becomes active. On Download it gathers the
 * application's settings into UpgradeSettings and runs FirmwareUpgrade synchronously. The status
 * and progress go through an UpgradeProgressView bound to m_strStatus and m_progress, and
 * UpdateData(FALSE) then shows the final status.
 */
#include "tools/firmware/DownloadBinPage.h"

#include "app/core/LumaqApp.h"
#include "app/core/OpenFailureMessage.h"
#include "app/shell/PageLogo.h"
#include "core/FileDialog.h"
#include "tools/firmware/UpgradeProgressView.h"

namespace tools::firmware {

namespace {

// The reference comes from the application's text table for the software-upgrade group.
const CString& Text(std::string_view key) {
    return app::LumaqApp().GetUiText(app::UiGroup::SoftwareUpgrade, key);
}

// The text of the key; its English default when the language's text is empty.
CString TextOrDefault(std::string_view key) {
    const CString& text = Text(key);
    if (!text.IsEmpty())
        return text;
    // A negative index means the key has no built-in entry, and the result is then an empty
    // string.
    const int entry = app::FindUiTextEntry(app::UiGroup::SoftwareUpgrade, key);
    return entry < 0 ? CString() : CString(app::UiTextEntries()[std::size_t(entry)].defaultText);
}

} // namespace

CDownloadBinPage::CDownloadBinPage(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter)
    : CPropertyPage(IDD_DOWNLOAD_BIN), m_link(link), m_linkReporter(reporter) {
    // The handlers are bound by control id and notification, not through a message map.
    MapCommand(IDC_BTN_SELECT_FILE, BN_CLICKED, [this] { OnBnClickedSelectFile(); });
    MapCommand(IDC_BTN_DOWNLOAD, BN_CLICKED, [this] { OnBnClickedStartDownload(); });
}

void CDownloadBinPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // UpdateData(TRUE) copies the edit and status texts into m_strFile and m_strStatus, and
    // UpdateData(FALSE) copies them back to the controls.
    DDX_Control(pDX, IDC_COMBO_GAGE_MODEL, m_comboModel);
    DDX_Control(pDX, IDC_STATIC_DOWNLOAD_LOGO, m_staticLogo);
    DDX_Control(pDX, IDC_PROGRESS_DOWNLOAD, m_progress);
    DDX_Text(pDX, IDC_EDIT_DOWNLOAD_FILE, m_strFile);
    DDX_Text(pDX, IDC_STATIC_STATUS_MSG, m_strStatus);
}

BOOL CDownloadBinPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const app::CLumaqAppApp& app = app::LumaqApp();
    app::ShowLogo(m_staticLogo);
    m_strStatus.Empty();
    // Download stays disabled until OnBnClickedSelectFile yields a path.
    GetDlgItem(IDC_BTN_DOWNLOAD)->EnableWindow(FALSE);
    // The model combo is disabled and hidden with its label, but it is still filled below.
    m_comboModel.EnableWindow(FALSE);
    m_comboModel.ShowWindow(SW_HIDE);
    GetDlgItem(IDC_STATIC_GAGEMODEL)->ShowWindow(SW_HIDE);
    SetControlTexts();
    // Models are listed only when the first model name is set. Later empty names are skipped, and
    // the first entry is selected.
    if (!app.m_strGageModel1.IsEmpty()) {
        for (const CString* model : {&app.m_strGageModel1, &app.m_strGageModel2, &app.m_strGageModel3})
            if (!model->IsEmpty())
                m_comboModel.AddString(*model);
        m_comboModel.SetCurSel(0);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDownloadBinPage::SetControlTexts() {
    SetWindowText(Text("IDD_DIALOG_TITLE_SOFTWAREUPGRADE"));
    const std::pair<int, const char*> texts[] = {
        {IDC_BTN_SELECT_FILE, "IDC_BTN_SELECT_FILE"},
        {IDC_STATIC_GAGEMODEL, "IDC_STATIC_GAGEMODEL"},
        {IDC_STATIC_FILE, "IDC_STATIC_FILE"},
        {IDC_BTN_DOWNLOAD, "IDC_BTN_DOWNLOAD"},
        {IDC_STATIC_DL_PROGRESS, "IDC_STATIC_DL_PROGRESS"},
        {IDC_STATIC_DL_STATUS, "IDC_STATIC_DL_STATUS"},
        {IDC_STATIC_STATUS_MSG, "IDC_STATIC_STATUS_MSG"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, Text(key));
}

CString CDownloadBinPage::GaugeInstructions(Instructions kind) const {
    // Std::string is used so that the part number can be appended with a plain +.
    const std::string prefix = kind == Instructions::ZentaPro ? "IDC_STATIC_USER_INSTRUCTIONS_ZENTAPRO_PART"
                                                              : "IDC_STATIC_USER_INSTRUCTIONS_ZENTA_PART";
    CString text;
    // Three parts are joined, each ending in a newline. A part left empty in the current language
    // falls back to its English default.
    for (const char* part : {"1", "2", "3"})
        text += TextOrDefault(prefix + part) + "\n";
    return text;
}

BOOL CDownloadBinPage::OnSetActive() {
    // A range of 0 to 0 and position 0 clear the bar left by an earlier run each time the page is
    // shown.
    m_progress.SetRange32(0, 0);
    m_progress.SetPos(0);
    m_strStatus.Empty();
    GetDlgItem(IDC_BTN_DOWNLOAD)->EnableWindow(FALSE);
    const auto gauge = tools::firmware::FindUpgradeGauge();
    // With no gauge found, or with a General gauge, the instructions control keeps the text it
    // already has.
    if (gauge && gauge->instructions != Instructions::General)
        SetDlgItemText(IDC_STATIC_USER_INSTRUCTIONS, GaugeInstructions(gauge->instructions));
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

void CDownloadBinPage::OnBnClickedSelectFile() {
    UpdateData(TRUE);
    const app::CLumaqAppApp& app = app::LumaqApp();
    const CString folder =
        app.m_strDownloadDirPath.IsEmpty() ? app.FileDialogFolder() : app.m_strDownloadDirPath;
    CFileDialog dialog(true, nullptr, "", OFN_OVERWRITEPROMPT, "Binary Files (*.bin)|*.bin||", nullptr);
    dialog.m_strTitle = app.GetMessageText("IDS_STR_FILESELECTTITLE", app::IDS_STR_FILESELECTTITLE);
    dialog.m_strInitialDir = folder;
    // A cancelled dialog clears m_strFile, which also disables Download on the next line.
    m_strFile = dialog.DoModal() == IDOK ? CString(dialog.GetPathName()) : CString();
    GetDlgItem(IDC_BTN_DOWNLOAD)->EnableWindow(!m_strFile.IsEmpty());
    const int slash = m_strFile.ReverseFind('/');
    // Only a slash after the first character saves the folder. "/data/a.bin" saves "/data", while
    // "/a.bin" or a bare name saves nothing.
    if (slash > 0)
        app::LumaqApp().SaveDownloadDirPath(m_strFile.Left(slash));
    UpdateData(FALSE);
}

tools::firmware::UpgradeSettings CDownloadBinPage::CurrentUpgradeSettings() const {
    const app::CLumaqAppApp& app = app::LumaqApp();
    tools::firmware::UpgradeSettings settings;
    settings.appFolder = app.m_strAppFolder;
    // Never the file system's root: without a data folder the program's own.
    settings.logFolder = app.m_strDataFolder.IsEmpty() ? app.m_strAppFolder : app.m_strDataFolder;
    settings.debug = app.m_nDebug == 1;
    // The wait settings pass through unchanged. The upgrade skips a wait of zero or less, and
    // replaces a boot wait below 1 with its default.
    settings.waitAfterReceiveOkUs = app.m_nWaitAfterReceiveOK;
    settings.waitBeforeTermUs = app.m_nWaitBeforeTerm;
    settings.waitAfterBootMs = app.m_nWaitAfterMorvaBootDownload;
    settings.openFailureMessage = app::UsbOpenFailureMessage();
    settings.link = m_link;
    // The pointer is used only during Run, which finishes before OnBnClickedStartDownload returns.
    settings.linkReporter = &m_linkReporter;
    // Texts are looked up at the time the upgrade needs them, through the application object.
    settings.message = [](const char* key, int id) { return app::LumaqApp().GetMessageText(key, id); };
    return settings;
}

void CDownloadBinPage::OnBnClickedStartDownload() {
    UpdateData(TRUE);
    tools::firmware::UpgradeProgressView view(*this, m_strStatus, m_progress);
    // An earlier run's verdict would stand for this one's.
    view.ShowStatus(CString());
    // Runs to the end on the user-interface thread. An empty m_strFile means the boot image alone.
    tools::firmware::FirmwareUpgrade(CurrentUpgradeSettings(), view).Run(m_strFile);
    // Pushes the final status that the view wrote into m_strStatus onto the dialog.
    UpdateData(FALSE);
}

} // namespace tools::firmware
