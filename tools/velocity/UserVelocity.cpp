/*
 * Binds the user-velocity page's controls to its own GaugeConnection and runs both button handlers
 * synchronously on the user-interface thread. Each handler reads the controls and sets m_operation
 * so the drain and read callbacks can refresh the window. It then opens the gauge through
 * OpenForExchange and runs one VelocityExchange call per velocity. Every handler ends with
 * EndOperation, the operation's reset and a write back to the controls. The connection's drain
 * listener feeds OnGaugeDrainRead and OnGaugeDrained, which keep the status line and show the
 * give-up box.
 */
#include "tools/velocity/UserVelocity.h"

#include "app/core/GaugeWaitTexts.h"
#include "app/core/LumaqApp.h"
#include "app/shell/PageLogo.h"
#include "core/MessageBox.h"
#include "ui/UiThread.h"

#include <utility>

namespace tools::velocity {

CUserVelocity::CUserVelocity(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter)
    : CPropertyPage(IDD_USER_VELOCITY), m_connection(link, &reporter) {
    MapCommand(IDC_BTN_GET_VELOCITY, BN_CLICKED, [this] { OnBnClickedGetUserVelocity(); });
    MapCommand(IDC_BTN_SET_VELOCITY, BN_CLICKED, [this] { OnBnClickedSetUserVelocity(); });
    // Set once here, so every drain this connection runs, including those inside an exchange,
    // reaches the status line and the give-up box.
    m_connection.SetDrainListener({[this](std::size_t bytes) { OnGaugeDrainRead(bytes); },
                                   [this](commlib::core::DrainEnd end) { OnGaugeDrained(end); }});
}

void CUserVelocity::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATIC_VELOCITY_LOGO, m_staticLogo);
    DDX_CBString(pDX, IDC_COMBO_UNITS1, m_strUnits1);
    DDX_CBString(pDX, IDC_COMBO_UNITS2, m_strUnits2);
    DDX_Control(pDX, IDC_COMBO_UNITS1, m_comboUnits1);
    DDX_Control(pDX, IDC_COMBO_UNITS2, m_comboUnits2);
    DDX_Text(pDX, IDC_EDIT_VELOCITY1, m_strVelocity1);
    DDX_Text(pDX, IDC_EDIT_VELOCITY2, m_strVelocity2);
}

BOOL CUserVelocity::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    GetDlgItem(IDC_BTN_GET_VELOCITY)->SetFocus();
    app::ShowLogo(m_staticLogo);
    SetControlTexts();
    // Both lists get the same entries and start on the first, which stays chosen when a reply's
    // unit matches nothing.
    for (CComboBox* units : {&m_comboUnits1, &m_comboUnits2}) {
        units->ResetContent();
        for (const std::string& entry : tools::velocity::kUnitEntries)
            units->AddString(entry);
        units->SetCurSel(0);
    }
    m_strVelocity1.Empty();
    m_strVelocity2.Empty();
    return TRUE;
}

void CUserVelocity::SetControlTexts() {
    const app::CLumaqAppApp& app = app::LumaqApp();
    SetWindowText(app.GetUiText(app::UiGroup::UserVelocity, "IDD_DIALOG_TITLE_USER_VELOCITY"));
    // Each control's text is looked up in the UserVelocity group by a key equal to its
    // identifier's name.
    const std::pair<int, const char*> texts[] = {
        {IDC_STATIC_VELOCITY1, "IDC_STATIC_VELOCITY1"}, {IDC_STATIC_VELOCITY2, "IDC_STATIC_VELOCITY2"},
        {IDC_STATIC_UNITS1, "IDC_STATIC_UNITS1"},       {IDC_STATIC_UNITS2, "IDC_STATIC_UNITS2"},
        {IDC_BTN_GET_VELOCITY, "IDC_BTN_GET_VELOCITY"}, {IDC_BTN_SET_VELOCITY, "IDC_BTN_SET_VELOCITY"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, app.GetUiText(app::UiGroup::UserVelocity, key));
}

bool CUserVelocity::OpenForExchange() {
    // Only a gauge that this call opens is drained first. If that drain gives up, no failure box
    // is shown here, because OnGaugeDrained already showed one. A gauge that is already open skips
    // both the open and the drain.
    if (!m_connection.IsOpen() && m_connection.OpenGauge() &&
        m_connection.DrainGaugeInput() == commlib::core::DrainEnd::GivenUp)
        return false;
    if (m_connection.IsOpen())
        return true;
    // Reached only when opening failed.
    m_connection.ReportNotOpened();
    return false;
}

void CUserVelocity::OnGaugeDrainRead(std::size_t bytesSoFar) {
    // Reads outside a button's operation are ignored: m_operation is set only while a handler
    // runs.
    if (!m_operation)
        return;
    // The first read that brings bytes while the status line is empty sets the still-sending text
    // and repaints at once; later reads only refresh, so the text is set once per drain.
    if (bytesSoFar > 0 && GetDlgItemText(IDC_STATIC_VELOCITY_STATUS).empty()) {
        SetDlgItemText(IDC_STATIC_VELOCITY_STATUS, app::GaugeStillSendingText());
        m_operation->RefreshNow();
        return;
    }
    m_operation->Refresh();
}

void CUserVelocity::OnGaugeDrained(commlib::core::DrainEnd end) {
    // Cleared for any end, so the next drain's first bytes set the text again.
    SetDlgItemText(IDC_STATIC_VELOCITY_STATUS, "");
    if (end == commlib::core::DrainEnd::GivenUp)
        AfxMessageBox(app::GaugeNeverQuietMessage(m_connection.Settings().drainLimitMs), MB_ICONERROR);
}

void CUserVelocity::ShowExchangeFailure(const Exchanged& exchanged) {
    const app::CLumaqAppApp& app = app::LumaqApp();
    CString text;
    switch (exchanged.end) {
    case ExchangeEnd::NotSent:
        text = app.GetMessageText("IDS_ERR_USBSEND", app::IDS_ERR_USBSEND);
        break;
    case ExchangeEnd::NoReply:
        text.Format("%s - %s", app.GetMessageText("IDS_ERR_GAGE_NOREPLY", app::IDS_ERR_GAGE_NOREPLY).c_str(),
                    exchanged.command.c_str());
        break;
    case ExchangeEnd::GaugeNeverQuiet:
        return; // the drain's own box said so
    case ExchangeEnd::Refused:
    case ExchangeEnd::Answered: // a reply that is not what was asked for
        text.Format("%s - %s\n\n%s",
                    app.GetMessageText("IDS_STATUS_GAGERESPONSE", app::IDS_STATUS_GAGERESPONSE).c_str(),
                    exchanged.command.c_str(), exchanged.reply.c_str());
        break;
    }
    AfxMessageBox(text, MB_ICONERROR);
}

bool CUserVelocity::ShowReply(const Exchanged& exchanged, CString& velocity, CComboBox& units,
                              CString& unitText) {
    // Refused replies get the failure box too, since only Answered is shown.
    if (exchanged.end != ExchangeEnd::Answered)
        return false;
    // Example: "0.25 in/us" gives value "0.25" and unit "in/us"; a reply such as "12.5" holds no
    // space, and the velocity is left untouched.
    const auto parsed = ParseVelocityReply(exchanged.reply);
    if (!parsed)
        return false;
    velocity = parsed->value;
    // Entries are read back from the list itself, so the match follows what the list holds.
    std::vector<std::string> entries;
    for (int i = 0; i < units.GetCount(); ++i)
        entries.push_back(units.GetLBText(i));
    const int entry = FindUnitEntry(entries, parsed->unit);
    // An unknown unit keeps the list's current choice, while the value is still taken.
    if (entry >= 0) {
        units.SetCurSel(entry);
        unitText = entries[std::size_t(entry)];
    }
    return true;
}

void CUserVelocity::OnBnClickedGetUserVelocity() {
    UpdateData(TRUE);
    // Set before any gauge call, so the refresh callbacks always have an operation to use.
    m_operation.emplace(*this);
    if (OpenForExchange()) {
        VelocityExchange exchange(m_connection, [this] { m_operation->Refresh(); });
        const Exchanged reply1 = exchange.Query(kVelocity1, m_strUnits1);
        if (!ShowReply(reply1, m_strVelocity1, m_comboUnits1, m_strUnits1))
            ShowExchangeFailure(reply1);
        // After GaugeNeverQuiet the gauge is given up, so the second velocity is not asked for.
        if (reply1.end != ExchangeEnd::GaugeNeverQuiet) {
            const Exchanged reply2 = exchange.Query(kVelocity2, m_strUnits2);
            if (!ShowReply(reply2, m_strVelocity2, m_comboUnits2, m_strUnits2))
                ShowExchangeFailure(reply2);
        }
    }
    m_connection.EndOperation();
    m_operation.reset();
    // Writes the values read, or those left unchanged, back into the controls.
    UpdateData(FALSE);
}

void CUserVelocity::OnBnClickedSetUserVelocity() {
    UpdateData(TRUE);
    m_operation.emplace(*this);
    if (OpenForExchange()) {
        // An empty velocity is sent as "0", and UpdateData(FALSE) afterwards shows it as 0.
        for (CString* velocity : {&m_strVelocity1, &m_strVelocity2})
            if (velocity->IsEmpty())
                *velocity = "0";
        VelocityExchange exchange(m_connection, [this] { m_operation->Refresh(); });
        // False when the gauge was given up: nothing more is sent.
        const auto store = [&](const char* name, const CString& value, const CString& unit) {
            const Exchanged stored = exchange.Store(name, value, unit);
            // Every end other than Answered gets its box; for GaugeNeverQuiet, ShowExchangeFailure
            // returns at once because the drain already showed one.
            if (stored.end != ExchangeEnd::Answered)
                ShowExchangeFailure(stored);
            return stored.end != ExchangeEnd::GaugeNeverQuiet;
        };
        // The second store is skipped only after GaugeNeverQuiet; any other failure of the first
        // store still lets the second be tried.
        if (store(kVelocity1, m_strVelocity1, m_strUnits1))
            store(kVelocity2, m_strVelocity2, m_strUnits2);
    }
    m_connection.EndOperation();
    m_operation.reset();
    UpdateData(FALSE);
}

} // namespace tools::velocity
