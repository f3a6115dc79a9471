/*
 * Implements the shared converter page. The user picks a file, which must pass the product check;
 * Convert then starts a ConversionRun, and the poll timer calls its Pass on each tick while phase_
 * is Running. When a pass reports the end, EndRun writes the status and either goes idle at once
 * or switches to Pausing until pauseEnds_. LockButtons records each button's enabled state before
 * disabling it and BecomeIdle restores exactly those states, so every lock must end in BecomeIdle.
 * The page is also the run's RunView, passing progress, status and error boxes on to its own
 * controls.
 */
#include "tools/convertershared/ConversionPage.h"

#include <unistd.h>

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "app/shell/PageLogo.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "tools/convertershared/ProductCheck.h"

namespace tools::convertershared {

namespace {
constexpr unsigned kPollTimer = 1;
} // namespace

ConversionPage::ConversionPage(int templateId, Setup setup)
    : CPropertyPage(templateId), setup_(std::move(setup)) {}

ConversionPage::~ConversionPage() = default;

void ConversionPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, setup_.logo, m_staticLogo);
    DDX_Control(pDX, setup_.progress, m_progress);
    DDX_Text(pDX, setup_.fileEdit, m_strFile);
}

BOOL ConversionPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    const app::CLumaqAppApp& app = app::LumaqApp();
    app::ShowLogo(m_staticLogo);
    // Convert starts disabled; ChooseFile enables it once a file has been chosen.
    GetDlgItem(setup_.convertButton)->EnableWindow(FALSE);
    SetWindowText(app.GetUiText(setup_.textGroup, setup_.titleKey));
    for (const auto& [id, key] : setup_.texts)
        SetDlgItemText(id, app.GetUiText(setup_.textGroup, key));
    SetDlgItemText(setup_.status, "");
    m_progress.SetRange32(0, 100);
    m_progress.SetPos(0);
    return TRUE;
}

BOOL ConversionPage::OnSetActive() {
    m_progress.SetRange32(0, 100);
    m_progress.SetPos(0);
    m_strFile.Empty();
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

void ConversionPage::ChooseFile() {
    // Pulls the edit's current text into m_strFile before the dialog replaces it.
    UpdateData(TRUE);
    const app::CLumaqAppApp& app = app::LumaqApp();
    CFileDialog dialog(true, nullptr, "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, setup_.filter, nullptr);
    dialog.m_strTitle = app.GetMessageText("IDS_STR_FILESELECTTITLE", app::IDS_STR_FILESELECTTITLE);
    dialog.m_strInitialDir = app.FileDialogFolder();
    // A cancelled dialog leaves m_strFile empty, which keeps Convert disabled below.
    m_strFile = dialog.DoModal() == IDOK ? CString(dialog.GetPathName()) : CString();
    CWnd* convert = GetDlgItem(setup_.convertButton);
    convert->EnableWindow(!m_strFile.IsEmpty());
    UpdateData(FALSE);
    // The path is shown first, so the user sees which file was refused; a refused file disables
    // Convert again.
    if (!m_strFile.IsEmpty() && !FilePassesProductCheck(m_strFile)) {
        AfxMessageBox(app.GetMessageText("IDS_MSG_FILE_CONVERSION_NOT_SUPPORTED",
                                         app::IDS_MSG_FILE_CONVERSION_NOT_SUPPORTED),
                      MB_ICONERROR);
        convert->EnableWindow(FALSE);
    }
    m_progress.SetPos(0);
    SetDlgItemText(setup_.status, "");
    UpdateData(FALSE);
}

std::string ConversionPage::ProgramPath(const std::string& name) {
    const app::CLumaqAppApp& app = app::LumaqApp();
    for (const CString& folder : {app.m_strAppFolder, app.m_strProgramFolder}) {
        const std::string path = platform::JoinPath(folder, name);
        // An empty folder is passed over. Example: if the app folder is empty and the program
        // folder holds an executable of that name, that path is returned. If neither folder holds
        // one, the app-folder path is returned anyway, and starting the program then fails.
        if (!folder.IsEmpty() && access(path.c_str(), X_OK) == 0)
            return path;
    }
    return platform::JoinPath(app.m_strAppFolder, name);
}

void ConversionPage::Convert(const std::string& program, const std::vector<std::string>& arguments,
                             std::unique_ptr<OutputJudge> judge) {
    // A second Convert during a run or its pause is ignored.
    if (Converting())
        return;
    SetDlgItemText(setup_.status, "");
    if (setup_.resetProgressAtConvert)
        m_progress.SetPos(0);
    // The wait cursor and the locked buttons stay in place until BecomeIdle.
    waitCursor_.emplace();
    LockButtons();
    phase_ = Phase::Running;
    // The page owns the run and is also its view, so the view always lives at least as long as the
    // run.
    run_ = std::make_unique<ConversionRun>(std::move(judge), static_cast<RunView&>(*this));
    // A failed start goes through EndRun like a finished run, so the status, the pause and the
    // restored buttons all behave the same way.
    if (!run_->Start(program, arguments)) {
        EndRun();
        return;
    }
    // The timer starts only once the child is running.
    SetTimer(kPollTimer, setup_.pollMs);
}

void ConversionPage::OnTimer(unsigned id) {
    // A box shown from a pass runs its own loop, in which the timer goes on.
    if (id != kPollTimer || inPass_)
        return;
    inPass_ = true;
    // Pass returns true on the pass that follows the child's end, so the child's last output has
    // been read before EndRun runs.
    if (phase_ == Phase::Running && run_ && run_->Pass())
        EndRun();
    else if (phase_ == Phase::Pausing && platform::CurrentClock().Now() >= pauseEnds_)
        BecomeIdle();
    inPass_ = false;
}

void ConversionPage::EndRun() {
    // Both the outcome and the reason are taken before reset, because the reason lives in the
    // run's judge.
    const bool succeeded = run_ && run_->Succeeded();
    const std::string reason = run_ && !succeeded ? run_->FailureReason() : std::string();
    run_.reset();
    const app::CLumaqAppApp& app = app::LumaqApp();
    // The "complete" text is written first and replaced by the "failed" text below when the run
    // did not succeed.
    SetDlgItemText(setup_.status, app.GetMessageText("IDS_STATUS_FILE_CONVERSION_COMPLETE",
                                                     app::IDS_STATUS_FILE_CONVERSION_COMPLETE));
    // A failure is told with the program's reason on the line below it.
    if (!succeeded)
        SetDlgItemText(setup_.status, app.GetMessageText("IDS_STATUS_FILE_CONVERSION_FAILED",
                                                         app::IDS_STATUS_FILE_CONVERSION_FAILED) +
                                          (reason.empty() ? "" : "\n" + reason));
    // A pause of zero or less releases the buttons at once.
    if (setup_.pauseAfterRun.count() <= 0) {
        BecomeIdle();
        return;
    }
    phase_ = Phase::Pausing;
    pauseEnds_ = platform::CurrentClock().Now() + setup_.pauseAfterRun;
    // The same poll timer now only checks the end of the pause; OnTimer calls BecomeIdle once the
    // clock passes pauseEnds_.
    SetTimer(kPollTimer, setup_.pollMs);
}

void ConversionPage::LockButtons() {
    lockedButtons_.clear();
    // Select and Convert are always locked, and the setup's extra buttons are locked with them.
    std::vector<int> ids{setup_.selectButton, setup_.convertButton};
    ids.insert(ids.end(), setup_.runLockedButtons.begin(), setup_.runLockedButtons.end());
    for (int id : ids) {
        CWnd* button = GetDlgItem(id);
        lockedButtons_.emplace_back(id, button->IsWindowEnabled());
        button->EnableWindow(FALSE);
    }
}

void ConversionPage::BecomeIdle() {
    // The timer is killed first, so no tick can see the buttons half restored.
    KillTimer(kPollTimer);
    for (const auto& [id, enabled] : lockedButtons_)
        GetDlgItem(id)->EnableWindow(enabled);
    lockedButtons_.clear();
    waitCursor_.reset();
    phase_ = Phase::Idle;
}

void ConversionPage::OnDestroy() {
    run_.reset(); // a child still running is ended with the page
    waitCursor_.reset();
    lockedButtons_.clear();
    // Converting() reads false from now on.
    phase_ = Phase::Idle;
    CPropertyPage::OnDestroy();
}

void ConversionPage::ShowProgress(int position) {
    m_progress.SetPos(position);
}

void ConversionPage::ShowStatus(const std::string& text) {
    SetDlgItemText(setup_.status, text);
}

void ConversionPage::ShowErrorBox(const std::string& text) {
    AfxMessageBox(text, MB_ICONERROR);
}

} // namespace tools::convertershared
