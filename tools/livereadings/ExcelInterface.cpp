/*
 * A property page that reads a USB gauge and hands its readings to a spreadsheet writer, which
 * places them in an office document. Activating the page opens the gauge and starts m_session. The
 * session posts OnReadingPosted, which takes the queued readings, parses them for the selected
 * gauge kind and passes them to m_writer->Write. The writer answers through OnOfficeState and
 * OnWriterNotice. m_applied holds the placement settings last applied: OK takes them from the
 * controls and hands them to the writer, Cancel and set-up show them again, and a notice carrying
 * inForce replaces them.
 */
#include "tools/livereadings/ExcelInterface.h"

#include "app/core/LumaqApp.h"
#include "app/core/OpenFailureMessage.h"
#include "app/core/StringIds.h"
#include "app/core/TraceLog.h"
#include "app/shell/PageLogo.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "core/FormatText.h"
#include "core/RegularFile.h"
#include "gaugelink/GaugeCommands.h"
#include "gaugelink/GaugeConnection.h"
#include "tools/livereadings/CalcSpreadsheet.h"
#include "tools/livereadings/CellReference.h"
#include "ui/UiThread.h"

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

namespace tools::livereadings {

namespace {

// A Calc server whose profile lives in "calc-profile" under the application's settings folder;
// every other option keeps its CalcOptions default.
std::shared_ptr<SpreadsheetServer> DefaultServer() {
    CalcOptions options;
    options.profileFolder = platform::JoinPath(app::LumaqApp().m_strSettingsFolder, "calc-profile");
    return std::make_shared<CalcServer>(options);
}

// The single-send steps' radio buttons.
constexpr std::pair<SingleSendStep, int> kStepRadios[] = {
    {SingleSendStep::Stay, IDC_RADIO_STAY},
    {SingleSendStep::ByRow, IDC_RADIO_INCR_ROW_FIRST},
    {SingleSendStep::ByColumn, IDC_RADIO_INCR_COL_FIRST},
};

// The two arguments GetMessageText takes for one message: its text key and its built-in id.
struct MessageKey {
    const char* key;
    int builtInId;
};

// Why the office is not handed the file (the message that says so), or
// nothing when it may read it.
std::optional<MessageKey> FileRefusal(const std::string& path) {
    // Opening the file read-only is the check itself; on success the descriptor is closed at once.
    const int fd = platform::OpenRegularFile(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    // errno still holds the failed open's error here; Unreadable falls through to the unreadable
    // message below.
    switch (platform::OpenFailureOf(errno)) {
    case platform::OpenFailure::Missing:
        return MessageKey{"IDS_MSG_EXCEL_FILE_MISSING", app::IDS_MSG_EXCEL_FILE_MISSING};
    case platform::OpenFailure::Link:
        return MessageKey{"IDS_MSG_EXCEL_FILE_LINK", app::IDS_MSG_EXCEL_FILE_LINK};
    case platform::OpenFailure::NotRegular:
        return MessageKey{"IDS_MSG_EXCEL_FILE_NOT_REGULAR", app::IDS_MSG_EXCEL_FILE_NOT_REGULAR};
    case platform::OpenFailure::Unreadable:
        break;
    }
    return MessageKey{"IDS_MSG_EXCEL_FILE_UNREADABLE", app::IDS_MSG_EXCEL_FILE_UNREADABLE};
}

} // namespace

// The page's usual constructor: the same page with the default Calc server.
CExcelInterface::CExcelInterface(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter)
    : CExcelInterface(link, reporter, DefaultServer()) {}

// The writer's events capture this. The destructor stops the writer, and both handlers return
// early once the page's window is gone.
CExcelInterface::CExcelInterface(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter,
                                 std::shared_ptr<SpreadsheetServer> server)
    : CPropertyPage(IDD_EXCEL_INTERFACE), m_usbDevice(link, &reporter),
      m_writer(std::make_unique<SpreadsheetWriter>(
          std::move(server), WriterEvents{[this](OfficeState state) { OnOfficeState(state); },
                                          [this](const WriterNotice& notice) { OnWriterNotice(notice); }})),
      m_session(m_usbDevice, [this] { OnReadingPosted(); }) {
    // Each control notification is bound to its handler here, once, before the dialog exists.
    MapCommand(IDC_BTN_GET_THICKNESS, BN_CLICKED, [this] { OnBnClickedGetThickness(); });
    MapCommand(IDC_BUTTON_OK_SAVE_SETTINGS, BN_CLICKED, [this] { OnBnClickedOk(); });
    MapCommand(IDC_BUTTON_CANCEL_SETTINGS, BN_CLICKED, [this] { OnBnClickedCancel(); });
    MapCommand(IDC_BTN_OPENFILE, BN_CLICKED, [this] { OnBnClickedOpenFile(); });
    MapCommand(IDC_RADIO_INCR_ROW_FIRST, BN_CLICKED, [this] { OnBnClickedIncrementByRow(); });
    MapCommand(IDC_RADIO_INCR_COL_FIRST, BN_CLICKED, [this] { OnBnClickedIncrementByColumn(); });
    MapCommand(IDC_BTN_START_SENDING, BN_CLICKED, [this] { OnBnClickedStartSending(); });
    MapCommand(IDC_RADIO_STAY, BN_CLICKED, [this] { OnBnClickedStay(); });
    MapCommand(IDC_RADIO_GRID_SPACE_SETTINGS, BN_CLICKED, [this] { OnBnClickedGridSpaceSettings(); });
    MapCommand(IDC_RADIO_SINGLE_SEND, BN_CLICKED, [this] { OnBnClickedSingleSend(); });
    MapCommand(IDC_COMBO_DIRECTION, CBN_SELCHANGE, [this] { OnCbnSelchangeDirection(); });
}

CExcelInterface::~CExcelInterface() {
    // The session stops first so it posts no more readings, then the gauge closes, and only then
    // does the writer stop.
    m_session.Stop();
    if (m_bGaugeOpen) {
        m_bGaugeOpen = false;
        m_usbDevice.Close();
    }
    app::AppendTraceLine("In destructor - Before ReleaseDispatch\n");
    m_writer->Stop();
    app::AppendTraceLine("In destructor - After ReleaseDispatch\n");
}

CString CExcelInterface::Text(std::string_view key) const {
    // Control texts come from the page's own UI text group, keyed by the control's id name.
    return app::LumaqApp().GetUiText(app::UiGroup::ExcelInterface, key);
}

CString CExcelInterface::Message(const char* key, int builtInId, const std::string& value) const {
    const CString text = app::LumaqApp().GetMessageText(key, builtInId);
    // An empty value returns the message as it stands; otherwise FormatText fills the value into
    // it.
    return value.empty() ? text : FormatText(text.Str(), value);
}

// ---- the gauge ----

bool CExcelInterface::OpenGauge() {
    // Loops until a device with a data gauge id is found and Open returns 0; any answer but Retry
    // gives false, so the loop lasts as long as the user keeps retrying.
    const CString message = app::UsbOpenFailureMessage();
    for (;;) {
        if (usb_device* device = m_usbDevice.FindDevice(gaugelink::kDataGaugeIds);
            device && m_usbDevice.Open(device) == 0) {
            m_bGaugeOpen = true;
            return true;
        }
        if (AfxMessageBox(message, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return false;
    }
}

bool CExcelInterface::EnsureGaugeOpen() {
    // Short-circuits: no open is tried when the gauge is already open.
    return m_bGaugeOpen || OpenGauge();
}

void CExcelInterface::CloseGauge() {
    if (!m_bGaugeOpen)
        return;
    // The device is reset before closing only when the session reports an end mark seen.
    if (m_session.TakeEndMarkSeen())
        m_usbDevice.Reset();
    m_usbDevice.Close();
    m_bGaugeOpen = false;
}

void CExcelInterface::StartReading() {
    // One reader at a time: a quick Get Thickness must not start a second.
    if (m_session.Started() || !EnsureGaugeOpen())
        return;
    // Start is reached only with no session running and the gauge open.
    m_session.Start();
}

void CExcelInterface::StopReading() {
    // The wait cursor stays for the whole scope: the stop, the final hand-on and the close.
    CWaitCursor wait;
    m_session.Stop();
    // What the reader queued and the page had not taken yet still goes out.
    HandReadingsOn();
    CloseGauge();
}

void CExcelInterface::OnReadingPosted() {
    // Every reading the session posts takes the same path as the Start Sending button.
    OnBnClickedStartSending();
}

void CExcelInterface::HandReadingsOn() {
    // Each reading is parsed for the gauge kind selected at hand-on time, not when it was read; an
    // empty batch still goes to Write.
    std::vector<std::string> values;
    for (const std::string& reading : m_session.TakeReadings())
        values.push_back(ParseReading(reading, SelectedKind()));
    m_writer->Write(std::move(values));
}

void CExcelInterface::OnBnClickedStartSending() {
    // Until the session has seen a read, reading is started and the page pauses kReadingPauseMs
    // before taking the queue.
    if (!m_session.ReadSeen()) {
        StartReading();
        platform::CurrentClock().SleepMs(kReadingPauseMs);
    }
    HandReadingsOn();
}

void CExcelInterface::OnBnClickedGetThickness() {
    // Controls are read into members first and written back at the end, on both outcomes.
    UpdateData(TRUE);
    if (EnsureGaugeOpen()) {
        const CString command = gaugelink::ThicknessQueryCommand();
        // Write returning more than 0 counts as sent.
        if (m_usbDevice.Write(gaugelink::kCommandEndpoint, command.c_str(), command.GetLength()) > 0) {
            // A reader that a failed send stopped starts again.
            StartReading();
            // StartReading does nothing when the session already runs; the hand-on then sends
            // whatever has arrived.
            OnBnClickedStartSending();
        } else {
            AfxMessageBox(app::LumaqApp().GetMessageText("IDS_ERR_USBSEND", app::IDS_ERR_USBSEND),
                          MB_ICONERROR);
            // The session stops and the gauge closes, so the next click opens it anew through
            // EnsureGaugeOpen.
            m_session.Stop();
            CloseGauge();
        }
    }
    UpdateData(FALSE);
}

// ---- the page's life ----

void CExcelInterface::DoDataExchange(CDataExchange* pDX) {
    // Binds the page's combos, logo and read-text box to their members.
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_GAGETYPE, m_comboGageType);
    DDX_Control(pDX, IDC_COMBO_DIRECTION, m_comboDirection);
    DDX_Control(pDX, IDC_COMBO_NUMBER, m_comboNumber);
    DDX_Control(pDX, IDC_COMBO_START_COLUMN, m_comboStartColumn);
    DDX_Control(pDX, IDC_COMBO_START_ROW, m_comboStartRow);
    DDX_Control(pDX, IDC_STATIC_EXCEL_LOGO, m_staticLogo);
    DDX_Control(pDX, IDC_EDIT_EXCEL_READ_TEXT, m_editReadText);
}

BOOL CExcelInterface::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // What needs no gauge is shown whether or not one answers now.
    app::ShowLogo(m_staticLogo);
    SetControlTexts();
    // Cleared so EnsureGaugeOpen really tries to open the gauge rather than trusting an earlier
    // state.
    m_bGaugeOpen = false;
    if (!EnsureGaugeOpen()) {
        // Both flags are left for OnSetActive: it refuses the next activation, and SetUpPage waits
        // for an activation where the gauge opens.
        m_bExcelInitFailed = true;
        m_bSetUpPending = true;
        return FALSE;
    }
    SetUpPage();
    return TRUE;
}

void CExcelInterface::SetUpPage() {
    // Cleared first, so OnSetActive runs set-up only once.
    m_bSetUpPending = false;
    FillCombos();
    // Set-up starts from default settings, not from any earlier ones.
    m_applied = PlacementSettings{};
    GetDlgItem(IDC_BTN_START_SENDING)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_EDIT_EXCEL_READ_TEXT)->ShowWindow(SW_HIDE);
    ShowSettings(m_applied);
    // Enables the single-send radios and disables the grid controls; the loop below then disables
    // the radios as well, so every mode control starts disabled.
    EnableModeControls(false);
    for (int id : {IDC_RADIO_STAY, IDC_RADIO_INCR_ROW_FIRST, IDC_RADIO_INCR_COL_FIRST})
        GetDlgItem(id)->EnableWindow(FALSE);
    // Asks the writer for an office instance with no file named.
    m_writer->StartInstance(std::nullopt);
}

void CExcelInterface::SetControlTexts() {
    // Each control's text key is the name of its id.
    SetWindowText(Text("IDD_DIALOG_EXCELINTERFACE"));
    const std::pair<int, const char*> texts[] = {
        {IDC_STATIC_SINGLE_SEND_SETUP, "IDC_STATIC_SINGLE_SEND_SETUP"},
        {IDC_STATIC_GAGETYPE, "IDC_STATIC_GAGETYPE"},
        {IDC_RADIO_SINGLE_SEND, "IDC_RADIO_SINGLE_SEND"},
        {IDC_RADIO_STAY, "IDC_RADIO_STAY"},
        {IDC_RADIO_INCR_ROW_FIRST, "IDC_RADIO_INCR_ROW_FIRST"},
        {IDC_RADIO_INCR_COL_FIRST, "IDC_RADIO_INCR_COL_FIRST"},
        {IDC_RADIO_GRID_SPACE_SETTINGS, "IDC_RADIO_GRID_SPACE_SETTINGS"},
        {IDC_STATIC_INCREMENT_DIRECTION, "IDC_STATIC_INCREMENT_DIRECTION"},
        {IDC_STATIC_NUM_COLUMNS, "IDC_STATIC_NUM_COLUMNS"},
        {IDC_STATIC_SELECT_COLUMN, "IDC_STATIC_SELECT_COLUMN"},
        {IDC_STATIC_SELECT_ROW, "IDC_STATIC_SELECT_ROW"},
        {IDC_CHECK_USE_COL_ROW_HEADINGS, "IDC_CHECK_USE_COL_ROW_HEADINGS"},
        {IDC_CHECK_USE_EXISTING, "IDC_CHECK_USE_EXISTING"},
        {IDC_BUTTON_OK_SAVE_SETTINGS, "IDC_BUTTON_OK_SAVE_SETTINGS"},
        {IDC_BUTTON_CANCEL_SETTINGS, "IDC_BUTTON_CANCEL_SETTINGS"},
        {IDC_BTN_GET_THICKNESS, "IDC_BTN_GET_THICKNESS"},
        {IDC_BTN_OPENFILE, "IDC_BTN_OPENFILE"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, Text(key));
}

void CExcelInterface::FillCombos() {
    // The menu order differs from the member order: the flaw detector comes third.
    const CString* names = app::LumaqApp().m_strExcelProductNames;
    m_comboGageType.ResetContent();
    // Stays -1 when the flaw detector's name is empty, so no selection matches it.
    m_nFlawDetectorIndex = -1;
    // Members with an empty name are skipped: if member 1 is empty the combo holds 0, 3, 2 and the
    // flaw detector's index is 1.
    for (int member : {0, 1, 3, 2}) {
        if (names[member].IsEmpty())
            continue;
        const int index = m_comboGageType.AddString(names[member]);
        if (member == 3)
            m_nFlawDetectorIndex = index;
    }
    // An empty product list leaves no selection, and SelectedKind then gives None.
    m_comboGageType.SetCurSel(0);
    m_comboDirection.ResetContent();
    // Index 0 is Column and 1 is Row; SettingsFromControls, ShowSettings and SetDirectionLabel all
    // rely on this order.
    m_comboDirection.AddString("Column");
    m_comboDirection.AddString("Row");
    m_comboNumber.ResetContent();
    m_comboStartColumn.ResetContent();
    // Entry i-1 of both combos stands for i: index 27 is number 28 and column "AB".
    for (int i = 1; i <= kMaxColumns; ++i) {
        m_comboNumber.AddString(std::to_string(i));
        m_comboStartColumn.AddString(ColumnName(i));
    }
    m_comboStartRow.ResetContent();
    for (int i = 1; i <= kMaxRows; ++i)
        m_comboStartRow.AddString(std::to_string(i));
    for (CComboBox* combo : {&m_comboDirection, &m_comboNumber, &m_comboStartColumn, &m_comboStartRow})
        combo->SetCurSel(0);
}

BOOL CExcelInterface::OnSetActive() {
    // The first activation after a failed OnInitDialog is refused once, and the flag cleared so
    // later ones try again.
    if (m_bExcelInitFailed) {
        m_bExcelInitFailed = false;
        return FALSE;
    }
    // A gauge that still does not open keeps the page inactive.
    if (!EnsureGaugeOpen())
        return FALSE;
    if (m_bSetUpPending)
        SetUpPage();
    StartReading();
    return CPropertyPage::OnSetActive();
}

BOOL CExcelInterface::OnKillActive() {
    // Leaving the page drops unapplied edits: the controls go back to m_applied.
    OnBnClickedCancel();
    // The readings taken so far wait in the writer; the rest of the stream goes.
    StopReading();
    // StopReading has already closed the gauge, so this call returns at once.
    CloseGauge();
    // Queued readings went to the writer in StopReading; ClearStream then discards the rest of the
    // stream.
    m_session.ClearStream();
    m_bEnterPressed = false;
    UpdateData(FALSE);
    return CPropertyPage::OnKillActive();
}

bool CExcelInterface::PreTranslateKeyDown(int vk, bool control) {
    if (vk == VK_RETURN) {
        // Enter is swallowed and remembered, so the OnApply it would trigger is refused once.
        m_bEnterPressed = true;
        return true;
    }
    return CPropertyPage::PreTranslateKeyDown(vk, control);
}

BOOL CExcelInterface::OnApply() {
    if (m_bEnterPressed) {
        m_bEnterPressed = false;
        return FALSE;
    }
    return CPropertyPage::OnApply();
}

void CExcelInterface::OnDestroy() {
    CPropertyPage::OnDestroy();
    // Reading stops only if started, but the gauge is closed either way.
    if (m_session.Started())
        StopReading();
    CloseGauge();
}

// ---- what the writer tells ----

void CExcelInterface::ShowStartError(const CString& reason) {
    CString text = Message("IDS_MSG_EXCEL_START_ERROR", app::IDS_MSG_EXCEL_START_ERROR);
    // A reason, when there is one, follows the message after a blank line.
    if (!reason.IsEmpty())
        text += CString("\n\n" + reason);
    AfxMessageBox(text, MB_ICONERROR);
}

CString CExcelInterface::StartFailureText(const StartFailure& failure) const {
    using Kind = StartFailure::Kind;
    // Most kinds fill failure.detail into their message; None gives empty text and Other gives the
    // detail alone.
    switch (failure.kind) {
    case Kind::None:
        return CString();
    case Kind::NoBridge:
        return Message("IDS_MSG_EXCEL_NO_BRIDGE", app::IDS_MSG_EXCEL_NO_BRIDGE, failure.detail);
    case Kind::BridgeLost:
        return Message("IDS_MSG_EXCEL_BRIDGE_LOST", app::IDS_MSG_EXCEL_BRIDGE_LOST);
    case Kind::NoUno:
        return Message("IDS_MSG_EXCEL_NO_UNO", app::IDS_MSG_EXCEL_NO_UNO);
    case Kind::NoOffice:
        return Message("IDS_MSG_EXCEL_NO_OFFICE", app::IDS_MSG_EXCEL_NO_OFFICE, failure.detail);
    case Kind::OfficeEnded:
        return Message("IDS_MSG_EXCEL_OFFICE_ENDED", app::IDS_MSG_EXCEL_OFFICE_ENDED, failure.detail);
    case Kind::TimedOut:
        return Message("IDS_MSG_EXCEL_START_TIMEOUT", app::IDS_MSG_EXCEL_START_TIMEOUT, failure.detail);
    case Kind::ProfileLink:
        return Message("IDS_MSG_EXCEL_PROFILE_LINK", app::IDS_MSG_EXCEL_PROFILE_LINK, failure.detail);
    case Kind::Refused:
        return Message("IDS_MSG_EXCEL_REFUSED", app::IDS_MSG_EXCEL_REFUSED, failure.detail);
    case Kind::InUse:
        return Message("IDS_MSG_EXCEL_FILE_IN_USE", app::IDS_MSG_EXCEL_FILE_IN_USE, failure.detail);
    case Kind::TooManyDocuments:
        return Message("IDS_MSG_EXCEL_TOO_MANY_DOCUMENTS", app::IDS_MSG_EXCEL_TOO_MANY_DOCUMENTS,
                       failure.detail);
    case Kind::Other:
        break;
    }
    return CString(failure.detail);
}

void CExcelInterface::OnWriterNotice(const WriterNotice& notice) {
    // A notice may arrive after the window is destroyed; then nothing is shown or stored.
    if (!GetSafeHwnd())
        return; // the page closed meanwhile
    // Settings whose new document did not start were not applied: Cancel
    // shows those in force, and O&K tries the user's again.
    if (notice.inForce)
        m_applied = *notice.inForce;
    switch (notice.kind) {
    case WriterNotice::Kind::StartFailed:
        ShowStartError(StartFailureText(notice.failure));
        break;
    case WriterNotice::Kind::OpenFailed:
        // A file another office holds is no damaged one: its lock file tells the user what to do.
        AfxMessageBox(
            notice.failure.kind == StartFailure::Kind::InUse
                ? StartFailureText(notice.failure)
                : Message("IDS_MSG_EXCEL_FILE_NOT_OPENED", app::IDS_MSG_EXCEL_FILE_NOT_OPENED, notice.path),
            MB_ICONERROR);
        break;
    case WriterNotice::Kind::NoWorkbook:
        AfxMessageBox(Message("IDS_MSG_NO_ACTIVE_EXCEL_FILE", app::IDS_MSG_NO_ACTIVE_EXCEL_FILE),
                      MB_ICONERROR);
        break;
    case WriterNotice::Kind::NewDocument:
        AfxMessageBox(Message("IDS_MSG_EXCEL_NEW_DOCUMENT", app::IDS_MSG_EXCEL_NEW_DOCUMENT),
                      MB_ICONINFORMATION);
        break;
    case WriterNotice::Kind::OtherDocument:
        AfxMessageBox(Message("IDS_MSG_EXCEL_OTHER_DOCUMENT", app::IDS_MSG_EXCEL_OTHER_DOCUMENT),
                      MB_ICONINFORMATION);
        break;
    // Told on the page's status line: a box would take the keyboard from
    // the office the user types in.
    case WriterNotice::Kind::NotWritten:
        // The cell named in the notice is filled into the status line message.
        m_strNotWritten =
            Message("IDS_MSG_EXCEL_NOT_WRITTEN_TYPING", app::IDS_MSG_EXCEL_NOT_WRITTEN_TYPING, notice.cell);
        ShowSpreadsheetState();
        break;
    case WriterNotice::Kind::NotWrittenFilled:
        m_strNotWritten =
            Message("IDS_MSG_EXCEL_NOT_WRITTEN_FILLED", app::IDS_MSG_EXCEL_NOT_WRITTEN_FILLED, notice.cell);
        ShowSpreadsheetState();
        break;
    case WriterNotice::Kind::WrittenAgain:
        // A later successful write clears the status line message.
        m_strNotWritten = CString();
        ShowSpreadsheetState();
        break;
    }
}

void CExcelInterface::ShowSpreadsheetState() {
    // While the office starts, the starting text takes precedence over any not-written message;
    // the line hides when its text is empty.
    const CString text = m_bOfficeStarting ? Text("IDC_STATIC_SPREADSHEET_STATE") : m_strNotWritten;
    SetDlgItemText(IDC_STATIC_SPREADSHEET_STATE, text);
    GetDlgItem(IDC_STATIC_SPREADSHEET_STATE)->ShowWindow(text.IsEmpty() ? SW_HIDE : SW_SHOW);
}

void CExcelInterface::OnOfficeState(OfficeState state) {
    if (!GetSafeHwnd())
        return;
    // Lost counts as starting: OK and Open File stay disabled and the starting text shows.
    m_bOfficeStarting = state == OfficeState::Starting || state == OfficeState::Lost;
    // A second start cannot begin while one is under way.
    GetDlgItem(IDC_BUTTON_OK_SAVE_SETTINGS)->EnableWindow(!m_bOfficeStarting);
    GetDlgItem(IDC_BTN_OPENFILE)->EnableWindow(!m_bOfficeStarting);
    ShowSpreadsheetState();
}

// ---- the settings ----

PlacementSettings CExcelInterface::SettingsFromControls() {
    PlacementSettings s;
    // Mode, step and use-existing come from the controls in both modes.
    s.grid = IsDlgButtonChecked(IDC_RADIO_GRID_SPACE_SETTINGS) != 0;
    s.step = CheckedSingleSendStep();
    s.useExisting = IsDlgButtonChecked(IDC_CHECK_USE_EXISTING) != 0;
    if (s.grid) {
        // No selection gives -1, which becomes column 1.
        s.startColumn = std::max(1, m_comboStartColumn.GetCurSel() + 1);
        s.startRow =
            std::clamp(ParseRowOrColumn(GetDlgItemText(IDC_COMBO_START_ROW)).value_or(1), 1, kMaxRows);
        s.direction = m_comboDirection.GetCurSel() == 1 ? GridDirection::Row : GridDirection::Column;
        // The number is clamped to kMaxColumns whichever direction is chosen.
        s.number = std::clamp(ParseRowOrColumn(GetDlgItemText(IDC_COMBO_NUMBER)).value_or(1), 1, kMaxColumns);
        s.headings = IsDlgButtonChecked(IDC_CHECK_USE_COL_ROW_HEADINGS) != 0;
    } else {
        // The grid part stays as last applied.
        s.startColumn = m_applied.startColumn;
        s.startRow = m_applied.startRow;
        s.direction = m_applied.direction;
        s.number = m_applied.number;
        s.headings = m_applied.headings;
    }
    return s;
}

void CExcelInterface::OnBnClickedOk() {
    // The settings count as applied at once; a notice carrying inForce later restores those really
    // in force if the writer's start failed.
    m_applied = SettingsFromControls();
    m_writer->Apply(m_applied);
}

void CExcelInterface::ShowSettings(const PlacementSettings& s) {
    CheckDlgButton(IDC_RADIO_SINGLE_SEND, s.grid ? 0 : 1);
    CheckDlgButton(IDC_RADIO_GRID_SPACE_SETTINGS, s.grid ? 1 : 0);
    CheckSingleSendStep(s.step);
    CheckDlgButton(IDC_CHECK_USE_EXISTING, s.useExisting ? 1 : 0);
    CheckDlgButton(IDC_CHECK_USE_COL_ROW_HEADINGS, s.headings ? 1 : 0);
    // The combo index is the direction's value, and each other combo's index is its value minus
    // one.
    m_comboDirection.SetCurSel(int(s.direction));
    m_comboNumber.SetCurSel(s.number - 1);
    m_comboStartColumn.SetCurSel(s.startColumn - 1);
    m_comboStartRow.SetCurSel(s.startRow - 1);
    SetDirectionLabel();
}

// The grid loop covers every id from IDC_STATIC_INCREMENT_DIRECTION to
// IDC_CHECK_USE_COL_ROW_HEADINGS, so each id in that range must name a control on the page.
void CExcelInterface::EnableModeControls(bool grid) {
    for (int id : {IDC_RADIO_STAY, IDC_RADIO_INCR_ROW_FIRST, IDC_RADIO_INCR_COL_FIRST})
        GetDlgItem(id)->EnableWindow(!grid);
    for (int id = IDC_STATIC_INCREMENT_DIRECTION; id <= IDC_CHECK_USE_COL_ROW_HEADINGS; ++id)
        GetDlgItem(id)->EnableWindow(grid);
}

void CExcelInterface::OnBnClickedCancel() {
    // Shows the settings in force and sets the controls' enabling to their mode.
    ShowSettings(m_applied);
    EnableModeControls(m_applied.grid);
}

void CExcelInterface::OnBnClickedGridSpaceSettings() {
    // Switching mode only changes the radios and enabling; nothing applies until OK.
    CheckDlgButton(IDC_RADIO_GRID_SPACE_SETTINGS, 1);
    CheckDlgButton(IDC_RADIO_SINGLE_SEND, 0);
    EnableModeControls(true);
}

void CExcelInterface::OnBnClickedSingleSend() {
    CheckDlgButton(IDC_RADIO_SINGLE_SEND, 1);
    CheckDlgButton(IDC_RADIO_GRID_SPACE_SETTINGS, 0);
    EnableModeControls(false);
}

void CExcelInterface::CheckSingleSendStep(SingleSendStep step) {
    // Exactly one step radio ends up checked.
    for (const auto& [radioStep, id] : kStepRadios)
        CheckDlgButton(id, radioStep == step ? 1 : 0);
}

SingleSendStep CExcelInterface::CheckedSingleSendStep() {
    for (const auto& [step, id] : kStepRadios)
        if (IsDlgButtonChecked(id))
            return step;
    // With no step radio checked, Stay is taken.
    return SingleSendStep::Stay;
}

void CExcelInterface::OnBnClickedStay() {
    // Choosing a step also switches the page to single-send mode.
    CheckSingleSendStep(SingleSendStep::Stay);
    OnBnClickedSingleSend();
}

void CExcelInterface::OnBnClickedIncrementByRow() {
    CheckSingleSendStep(SingleSendStep::ByRow);
    OnBnClickedSingleSend();
}

void CExcelInterface::OnBnClickedIncrementByColumn() {
    CheckSingleSendStep(SingleSendStep::ByColumn);
    OnBnClickedSingleSend();
}

void CExcelInterface::SetDirectionLabel() {
    // The label reads as rows only when Row, index 1, is selected.
    const bool rows = m_comboDirection.GetCurSel() == 1;
    SetDlgItemText(IDC_STATIC_NUM_COLUMNS, Text(rows ? "IDC_STATIC_NUM_ROWS" : "IDC_STATIC_NUM_COLUMNS"));
}

void CExcelInterface::OnCbnSelchangeDirection() {
    SetDirectionLabel();
}

ReadingKind CExcelInterface::SelectedKind() {
    const int selection = m_comboGageType.GetCurSel();
    // No selection gives None; the flaw detector index of -1 never matches a real selection.
    if (selection < 0)
        return ReadingKind::None;
    return selection == m_nFlawDetectorIndex ? ReadingKind::FlawDetector : ReadingKind::Thickness;
}

void CExcelInterface::OnBnClickedOpenFile() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY,
                       "Spreadsheet Files (*.xls*;*.ods;*.csv)|*.xls*;*.ods;*.csv||");
    dialog.m_strInitialDir = app::LumaqApp().FileDialogFolder();
    dialog.m_strTitle =
        app::LumaqApp().GetMessageText("IDS_STR_FILESELECTTITLE", app::IDS_STR_FILESELECTTITLE);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = dialog.GetPathName();
    // A file the office could not read would ask the user in a dialog of its own.
    if (const auto refusal = FileRefusal(path)) {
        AfxMessageBox(Message(refusal->key, refusal->builtInId, path), MB_ICONERROR);
        return;
    }
    // The writer is asked for an instance with this file.
    m_writer->StartInstance(path);
}

} // namespace tools::livereadings
