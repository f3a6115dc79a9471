/*
 * Runs the terminal page. It writes a command to the gauge, reads the reply into a stream that the
 * response edit shows, and drains the rest of a stopped reply before the next write. The session
 * holds the connection, the reply stream and the reading. The page gives it StopReading(true) and
 * OnDrained as its two callbacks. The page's copy of the response and its received count follow
 * the edit through OnReplyShown. Leaving or destroying the page stops reading and closes the
 * session.
 */
#include "tools/terminal/TerminalPage.h"

#include "app/core/GaugeWaitTexts.h"
#include "app/core/LumaqApp.h"
#include "app/shell/PageLogo.h"
#include "core/MessageBox.h"
#include "ui/UiThread.h"

#include <utility>

namespace tools::terminal {

// The edit shows the session's reply stream and reports each update it shows back to the page.
CTerminalPage::CTerminalPage(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter)
    : CPropertyPage(IDD_TERMINAL),
      m_session([this] { StopReading(true); }, [this](commlib::core::DrainEnd end) { OnDrained(end); }, link,
                &reporter),
      m_editResponse(m_session.Reply(),
                     [this](const tools::ShownStream::Update& update) { OnReplyShown(update); }) {
    MapCommand(IDC_BTN_WRITEEP2, BN_CLICKED, [this] { OnBnClickedWriteToEp2(); });
    MapCommand(IDC_BTN_START_READ, BN_CLICKED, [this] { OnBnClickedStartRead(); });
    MapCommand(IDC_BTN_STOP_READ, BN_CLICKED, [this] { OnBnClickedStopRead(); });
    MapCommand(IDC_BTN_CLEAR_RESPONSE, BN_CLICKED, [this] { OnBnClickedClearResponse(); });
}

void CTerminalPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATIC_TERMINAL_LOGO, m_staticLogo);
    DDX_Control(pDX, IDC_EDIT_RESPONSE, m_editResponse);
    DDX_Text(pDX, IDC_EDIT_RESPONSE, m_strResponse);
    DDX_Text(pDX, IDC_EDIT_COMMAND, m_strCommand);
    DDX_Text(pDX, IDC_EDIT_RECEIVED, m_nReceived);
    DDX_Text(pDX, IDC_EDIT_SENT, m_nSent);
}

BOOL CTerminalPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    GetDlgItem(IDC_EDIT_COMMAND)->EnableWindow(TRUE);
    GetDlgItem(IDC_BTN_WRITEEP2)->SetFocus();
    app::ShowLogo(m_staticLogo);
    SetControlTexts();
    return TRUE;
}

void CTerminalPage::SetControlTexts() {
    const app::CLumaqAppApp& app = app::LumaqApp();
    SetWindowText(app.GetUiText(app::UiGroup::Terminal, "IDD_DIALOG_TITLE_TERMINAL"));
    const std::pair<int, const char*> texts[] = {
        {IDC_STATIC_COMMAND, "IDC_STATIC_COMMAND"},   {IDC_STATIC_RESPONSE, "IDC_STATIC_RESPONSE"},
        {IDC_STATIC_SENT, "IDC_STATIC_SENT"},         {IDC_STATIC_BYTES, "IDC_STATIC_BYTES"},
        {IDC_STATIC_RECEIVED, "IDC_STATIC_RECEIVED"}, {IDC_STATIC_BYTES_RCV, "IDC_STATIC_BYTES_RCV"},
        {IDC_BTN_WRITEEP2, "IDC_BTN_WRITEEP2"},       {IDC_BTN_START_READ, "IDC_BTN_START_READ"},
        {IDC_BTN_STOP_READ, "IDC_BTN_STOP_READ"},     {IDC_BTN_CLEAR_RESPONSE, "IDC_BTN_CLEAR_RESPONSE"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, app.GetUiText(app::UiGroup::Terminal, key));
}

// Each activation starts from the default command and zero counts, with Stop disabled until a read
// starts.
BOOL CTerminalPage::OnSetActive() {
    m_strCommand = kDefaultTerminalCommand;
    m_nReceived = 0;
    m_nSent = 0;
    GetDlgItem(IDC_BTN_WRITEEP2)->SetFocus();
    GetDlgItem(IDC_BTN_STOP_READ)->EnableWindow(FALSE);
    m_bEnterPressed = false;
    UpdateData(FALSE);
    // The rest of a reply stopped before the page was left may still be coming.
    if (m_session.DrainRest())
        ShowDraining();
    return CPropertyPage::OnSetActive();
}

// Reading stops without a drain and the session closes, so leaving the page leaves neither a
// reader nor an open connection behind.
BOOL CTerminalPage::OnKillActive() {
    StopReading(false);
    m_session.Close();
    m_strCommand.Empty();
    m_strResponse.Empty();
    m_bEnterPressed = false;
    UpdateData(FALSE);
    return CPropertyPage::OnKillActive();
}

// Connect is tried only when the session is not already open.
bool CTerminalPage::ConnectGauge() {
    return m_session.IsOpen() || m_session.Connect();
}

void CTerminalPage::OnBnClickedWriteToEp2() {
    if (m_session.Draining())
        return; // the button is disabled until the rest of the last reply is drained
    UpdateData(TRUE);
    // The counts are reset before connecting, so a failed connect shows zeros.
    m_nReceived = 0;
    m_nSent = 0;
    UpdateData(FALSE);
    CWaitCursor wait;
    if (ConnectGauge()) {
        m_nSent = m_session.Write(m_strCommand);
        // A positive count disables Write; in this file only StopReading enables it again.
        if (m_nSent > 0)
            GetDlgItem(IDC_BTN_WRITEEP2)->EnableWindow(FALSE);
        else
            AfxMessageBox(app::LumaqApp().GetMessageText("IDS_ERR_USBSEND", app::IDS_ERR_USBSEND),
                          MB_ICONERROR);
    }
    UpdateData(FALSE);
}

void CTerminalPage::OnBnClickedStartRead() {
    // While a read is running, a click only refreshes the received count.
    if (ConnectGauge() && !m_session.Reading()) {
        GetDlgItem(IDC_BTN_START_READ)->EnableWindow(FALSE);
        GetDlgItem(IDC_BTN_STOP_READ)->EnableWindow(TRUE);
        m_strResponse.Empty();
        SetDlgItemText(IDC_EDIT_RESPONSE, "");
        UpdateData(TRUE);
        m_session.StartReading();
        GetDlgItem(IDC_BTN_STOP_READ)->SetFocus();
    }
    m_nReceived = int(m_session.Reply().Received());
    UpdateData(FALSE);
}

// Runs on the user-interface thread after the edit shows an update. ApplyTo appends or replaces,
// so m_strResponse keeps matching the edit. The count is written straight into its box rather than
// through UpdateData(FALSE).
void CTerminalPage::OnReplyShown(const tools::ShownStream::Update& update) {
    update.ApplyTo(m_strResponse);
    m_nReceived = int(update.received);
    SetDlgItemText(IDC_EDIT_RECEIVED, std::to_string(m_nReceived));
}

// The reader is stopped before ShowWhole, so the edit gets the whole reply, including a held-back
// CR. With drainRest the session may stay open to drain the rest; otherwise it closes.
void CTerminalPage::StopReading(bool drainRest) {
    CWaitCursor wait;
    m_session.StopReading();
    // This also runs when no window exists, as from OnKillActive's path or the session's
    // callbacks, so controls are touched only while the window exists.
    if (IsWindow()) {
        m_editResponse.ShowWhole();
        SetDlgItemText(IDC_STATIC_TERMINAL_STATUS, "");
        GetDlgItem(IDC_BTN_START_READ)->EnableWindow(TRUE);
        GetDlgItem(IDC_BTN_STOP_READ)->EnableWindow(FALSE);
        GetDlgItem(IDC_BTN_WRITEEP2)->EnableWindow(TRUE);
    }
    if (drainRest && m_session.DrainRest())
        ShowDraining();
    else
        m_session.Close();
}

// All three buttons stay disabled until OnDrained calls StopReading(false), which enables Start
// and Write again.
void CTerminalPage::ShowDraining() {
    if (!IsWindow())
        return;
    GetDlgItem(IDC_BTN_START_READ)->EnableWindow(FALSE);
    GetDlgItem(IDC_BTN_STOP_READ)->EnableWindow(FALSE);
    GetDlgItem(IDC_BTN_WRITEEP2)->EnableWindow(FALSE);
    SetDlgItemText(IDC_STATIC_TERMINAL_STATUS, app::GaugeStillSendingText());
}

// Any end first resets the buttons and closes the session; GivenUp adds a box that names the drain
// limit.
void CTerminalPage::OnDrained(commlib::core::DrainEnd end) {
    StopReading(false);
    if (end == commlib::core::DrainEnd::GivenUp)
        AfxMessageBox(app::GaugeNeverQuietMessage(m_session.DrainLimitMs()), MB_ICONERROR);
}

void CTerminalPage::OnBnClickedStopRead() {
    StopReading(true);
}

void CTerminalPage::OnBnClickedClearResponse() {
    // A read that goes on shows the whole reply again with its next packet.
    m_session.Reply().Redraw();
    // UpdateData(FALSE) below empties the edit through DDX_Text. The stream keeps its text and
    // received count, so the next update brings them back.
    m_strResponse.Empty();
    m_nReceived = 0;
    m_nSent = 0;
    UpdateData(FALSE);
}

// Enter is taken here and only flagged; the next OnApply then returns FALSE once and clears the
// flag.
bool CTerminalPage::PreTranslateKeyDown(int vk, bool control) {
    if (vk != VK_RETURN)
        return CPropertyPage::PreTranslateKeyDown(vk, control);
    m_bEnterPressed = true;
    return true;
}

BOOL CTerminalPage::OnApply() {
    if (m_bEnterPressed) {
        m_bEnterPressed = false;
        return FALSE;
    }
    return CPropertyPage::OnApply();
}

// Reading stops before the base class destroys the window, so no reader is left running over the
// page's controls.
void CTerminalPage::OnDestroy() {
    m_session.StopReading();
    m_session.Close();
    CPropertyPage::OnDestroy();
}

} // namespace tools::terminal
