#include "tools/livereadings/ExcelInterface.h"

#include "app/core/LumaqApp.h"
#include "app/core/OpenFailureMessage.h"
#include "app/core/StringIds.h"
#include "app/core/TraceLog.h"
#include "app/shell/PageLogo.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "core/RegularFile.h"
#include "gaugelink/GaugeCommands.h"
#include "gaugelink/GaugeConnection.h"
#include "tools/livereadings/CalcSpreadsheet.h"
#include "tools/livereadings/CellReference.h"
#include "ui/UiThread.h"

#include <string_view>
#include <utility>

namespace tools::livereadings {

namespace {

constexpr const char* kNewDocumentText =
    "The spreadsheet the readings went into is no longer open: they go on in a new document.";

std::shared_ptr<SpreadsheetServer> DefaultServer() {
    CalcOptions options;
    options.profileFolder = platform::JoinPath(app::LumaqApp().m_strSettingsFolder, "calc-profile");
    return std::make_shared<CalcServer>(options);
}

// A file the office could not read would ask the user in a dialog of its own.
bool Readable(const std::string& path) {
    const int fd = platform::OpenRegularFile(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

int Number(const std::string& text, int fallback) {
    try {
        return std::stoi(text);
    } catch (...) {
        return fallback;
    }
}

} // namespace

CExcelInterface::CExcelInterface(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter)
    : CExcelInterface(link, reporter, DefaultServer()) {}

CExcelInterface::CExcelInterface(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter,
                                 std::shared_ptr<SpreadsheetServer> server)
    : CPropertyPage(IDD_EXCEL_INTERFACE), m_usbDevice(link, &reporter),
      m_writer(std::make_unique<SpreadsheetWriter>(
          std::move(server), WriterEvents{[this](OfficeState state) { OnOfficeState(state); },
                                          [this](WriterNotice notice, const std::string& reason) {
                                              OnWriterNotice(notice, reason);
                                          }})),
      m_session(m_usbDevice, [this] { OnReadingPosted(); }) {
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
    return app::LumaqApp().GetUiText(app::UiGroup::ExcelInterface, key);
}

// ---- the gauge ----

bool CExcelInterface::OpenGauge() {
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
    return m_bGaugeOpen || OpenGauge();
}

void CExcelInterface::CloseGauge() {
    if (!m_bGaugeOpen)
        return;
    if (m_session.TakeEndMarkSeen())
        m_usbDevice.Reset();
    m_usbDevice.Close();
    m_bGaugeOpen = false;
}

void CExcelInterface::StartReading() {
    // One reader at a time: a quick Get Thickness must not start a second.
    if (m_session.Started() || !EnsureGaugeOpen())
        return;
    m_session.Start();
}

void CExcelInterface::StopReading() {
    CWaitCursor wait;
    m_session.Stop();
    // What the reader queued and the page had not taken yet still goes out.
    HandReadingsOn();
    CloseGauge();
}

void CExcelInterface::OnReadingPosted() {
    OnBnClickedStartSending();
}

void CExcelInterface::HandReadingsOn() {
    std::vector<std::string> values;
    for (const std::string& reading : m_session.TakeReadings())
        values.push_back(ParseReading(reading, SelectedKind()));
    m_writer->Write(std::move(values));
}

void CExcelInterface::OnBnClickedStartSending() {
    if (!m_session.ReadSeen()) {
        StartReading();
        platform::CurrentClock().SleepMs(kReadingPauseMs);
    }
    HandReadingsOn();
}

void CExcelInterface::OnBnClickedGetThickness() {
    UpdateData(TRUE);
    if (EnsureGaugeOpen()) {
        const CString command = gaugelink::ThicknessQueryCommand();
        if (m_usbDevice.Write(gaugelink::kCommandEndpoint, command.c_str(), command.GetLength()) > 0) {
            // A reader that a failed send stopped starts again.
            StartReading();
            OnBnClickedStartSending();
        } else {
            AfxMessageBox(app::LumaqApp().GetMessageText("IDS_ERR_USBSEND", app::IDS_ERR_USBSEND),
                          MB_ICONERROR);
            m_session.Stop();
            CloseGauge();
        }
    }
    UpdateData(FALSE);
}

// ---- the page's life ----

void CExcelInterface::DoDataExchange(CDataExchange* pDX) {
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
    m_bGaugeOpen = false;
    if (!EnsureGaugeOpen()) {
        m_bExcelInitFailed = true;
        m_bSetUpPending = true;
        return FALSE;
    }
    SetUpPage();
    return TRUE;
}

void CExcelInterface::SetUpPage() {
    m_bSetUpPending = false;
    app::ShowLogo(m_staticLogo);
    SetControlTexts();
    FillCombos();
    m_applied = PlacementSettings{};
    m_nStay = 1, m_nIncrementRow = 0, m_nIncrementColumn = 0;
    GetDlgItem(IDC_BTN_START_SENDING)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_EDIT_EXCEL_READ_TEXT)->ShowWindow(SW_HIDE);
    ShowSettings(m_applied);
    EnableModeControls(false);
    for (int id : {IDC_RADIO_STAY, IDC_RADIO_INCR_ROW_FIRST, IDC_RADIO_INCR_COL_FIRST})
        GetDlgItem(id)->EnableWindow(FALSE);
    m_writer->StartInstance(std::nullopt);
}

void CExcelInterface::SetControlTexts() {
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
    m_nFlawDetectorIndex = -1;
    for (int member : {0, 1, 3, 2}) {
        if (names[member].IsEmpty())
            continue;
        const int index = m_comboGageType.AddString(names[member]);
        if (member == 3)
            m_nFlawDetectorIndex = index;
    }
    m_comboGageType.SetCurSel(0);
    m_comboDirection.ResetContent();
    m_comboDirection.AddString("Column");
    m_comboDirection.AddString("Row");
    m_comboNumber.ResetContent();
    m_comboStartColumn.ResetContent();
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
    if (m_bExcelInitFailed) {
        m_bExcelInitFailed = false;
        return FALSE;
    }
    if (!EnsureGaugeOpen())
        return FALSE;
    if (m_bSetUpPending)
        SetUpPage();
    StartReading();
    return CPropertyPage::OnSetActive();
}

BOOL CExcelInterface::OnKillActive() {
    OnBnClickedCancel();
    // The readings taken so far wait in the writer; the rest of the stream goes.
    StopReading();
    CloseGauge();
    m_session.ClearStream();
    m_bEnterPressed = false;
    UpdateData(FALSE);
    return CPropertyPage::OnKillActive();
}

bool CExcelInterface::PreTranslateKeyDown(int vk, bool control) {
    if (vk == VK_RETURN) {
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
    if (m_session.Started())
        StopReading();
    CloseGauge();
}

// ---- what the writer tells ----

void CExcelInterface::ShowStartError(const std::string& reason) {
    CString text =
        app::LumaqApp().GetMessageText("IDS_MSG_EXCEL_START_ERROR", app::IDS_MSG_EXCEL_START_ERROR);
    if (!reason.empty())
        text += CString("\n\n" + reason);
    AfxMessageBox(text, MB_ICONERROR);
}

void CExcelInterface::OnWriterNotice(WriterNotice notice, const std::string& reason) {
    if (!GetSafeHwnd())
        return; // the page closed meanwhile
    switch (notice) {
    case WriterNotice::StartFailed:
        ShowStartError(reason);
        break;
    case WriterNotice::NoWorkbook:
        AfxMessageBox(
            app::LumaqApp().GetMessageText("IDS_MSG_NO_ACTIVE_EXCEL_FILE", app::IDS_MSG_NO_ACTIVE_EXCEL_FILE),
            MB_ICONERROR);
        break;
    case WriterNotice::NewDocument:
        AfxMessageBox(kNewDocumentText, MB_ICONINFORMATION);
        break;
    }
}

void CExcelInterface::OnOfficeState(OfficeState state) {
    if (!GetSafeHwnd())
        return;
    const bool starting = state == OfficeState::Starting || state == OfficeState::Lost;
    // A second start cannot begin while one is under way.
    GetDlgItem(IDC_BUTTON_OK_SAVE_SETTINGS)->EnableWindow(!starting);
    GetDlgItem(IDC_BTN_OPENFILE)->EnableWindow(!starting);
    SetDlgItemText(IDC_STATIC_SPREADSHEET_STATE, starting ? "Calc is starting..." : "");
    GetDlgItem(IDC_STATIC_SPREADSHEET_STATE)->ShowWindow(starting ? SW_SHOW : SW_HIDE);
}

// ---- the settings ----

PlacementSettings CExcelInterface::SettingsFromControls() {
    PlacementSettings s;
    s.grid = IsDlgButtonChecked(IDC_RADIO_GRID_SPACE_SETTINGS) != 0;
    s.singleSend = !s.grid;
    s.stay = m_nStay != 0;
    s.byRow = m_nIncrementRow != 0;
    s.byColumn = m_nIncrementColumn != 0;
    s.useExisting = IsDlgButtonChecked(IDC_CHECK_USE_EXISTING) != 0;
    if (s.grid) {
        s.startColumn = std::max(1, m_comboStartColumn.GetCurSel() + 1);
        s.startRow = std::clamp(Number(GetDlgItemText(IDC_COMBO_START_ROW), 1), 1, kMaxRows);
        s.direction = m_comboDirection.GetCurSel() == 1 ? GridDirection::Row : GridDirection::Column;
        s.number = std::clamp(Number(GetDlgItemText(IDC_COMBO_NUMBER), 1), 1, kMaxColumns);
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
    m_applied = SettingsFromControls();
    m_writer->Apply(m_applied);
}

void CExcelInterface::ShowSettings(const PlacementSettings& s) {
    CheckDlgButton(IDC_RADIO_SINGLE_SEND, s.grid ? 0 : 1);
    CheckDlgButton(IDC_RADIO_GRID_SPACE_SETTINGS, s.grid ? 1 : 0);
    CheckDlgButton(IDC_RADIO_STAY, s.stay ? 1 : 0);
    CheckDlgButton(IDC_RADIO_INCR_ROW_FIRST, s.byRow ? 1 : 0);
    CheckDlgButton(IDC_RADIO_INCR_COL_FIRST, s.byColumn ? 1 : 0);
    m_nStay = s.stay, m_nIncrementRow = s.byRow, m_nIncrementColumn = s.byColumn;
    CheckDlgButton(IDC_CHECK_USE_EXISTING, s.useExisting ? 1 : 0);
    CheckDlgButton(IDC_CHECK_USE_COL_ROW_HEADINGS, s.headings ? 1 : 0);
    m_comboDirection.SetCurSel(int(s.direction));
    m_comboNumber.SetCurSel(s.number - 1);
    m_comboStartColumn.SetCurSel(s.startColumn - 1);
    m_comboStartRow.SetCurSel(s.startRow - 1);
    SetDirectionLabel();
}

void CExcelInterface::EnableModeControls(bool grid) {
    for (int id : {IDC_RADIO_STAY, IDC_RADIO_INCR_ROW_FIRST, IDC_RADIO_INCR_COL_FIRST})
        GetDlgItem(id)->EnableWindow(!grid);
    for (int id = IDC_STATIC_INCREMENT_DIRECTION; id <= IDC_CHECK_USE_COL_ROW_HEADINGS; ++id)
        GetDlgItem(id)->EnableWindow(grid);
}

void CExcelInterface::OnBnClickedCancel() {
    ShowSettings(m_applied);
    EnableModeControls(m_applied.grid);
}

void CExcelInterface::OnBnClickedGridSpaceSettings() {
    CheckDlgButton(IDC_RADIO_GRID_SPACE_SETTINGS, 1);
    CheckDlgButton(IDC_RADIO_SINGLE_SEND, 0);
    EnableModeControls(true);
}

void CExcelInterface::OnBnClickedSingleSend() {
    CheckDlgButton(IDC_RADIO_SINGLE_SEND, 1);
    CheckDlgButton(IDC_RADIO_GRID_SPACE_SETTINGS, 0);
    EnableModeControls(false);
}

void CExcelInterface::OnBnClickedStay() {
    m_nStay = 1, m_nIncrementRow = 0, m_nIncrementColumn = 0;
    CheckDlgButton(IDC_RADIO_STAY, 1);
    OnBnClickedSingleSend();
}

void CExcelInterface::OnBnClickedIncrementByRow() {
    m_nStay = 0, m_nIncrementRow = 1, m_nIncrementColumn = 0;
    CheckDlgButton(IDC_RADIO_INCR_ROW_FIRST, 1);
    OnBnClickedSingleSend();
}

void CExcelInterface::OnBnClickedIncrementByColumn() {
    m_nStay = 0, m_nIncrementRow = 0, m_nIncrementColumn = 1;
    CheckDlgButton(IDC_RADIO_INCR_COL_FIRST, 1);
    OnBnClickedSingleSend();
}

void CExcelInterface::SetDirectionLabel() {
    const bool rows = m_comboDirection.GetCurSel() == 1;
    SetDlgItemText(IDC_STATIC_NUM_COLUMNS, Text(rows ? "IDC_STATIC_NUM_ROWS" : "IDC_STATIC_NUM_COLUMNS"));
}

void CExcelInterface::OnCbnSelchangeDirection() {
    SetDirectionLabel();
}

ReadingKind CExcelInterface::SelectedKind() {
    const int selection = m_comboGageType.GetCurSel();
    if (selection < 0)
        return ReadingKind::None;
    return selection == m_nFlawDetectorIndex ? ReadingKind::FlawDetector : ReadingKind::Thickness;
}

void CExcelInterface::OnBnClickedOpenFile() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY,
                       "Spreadsheet Files (*.xls*;*.ods;*.csv)|*.xls*;*.ods;*.csv||");
    dialog.m_strInitialDir = platform::JoinPath(platform::CurrentDirectory(), "data");
    dialog.m_strTitle =
        app::LumaqApp().GetMessageText("IDS_STR_FILESELECTTITLE", app::IDS_STR_FILESELECTTITLE);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = dialog.GetPathName();
    if (!Readable(path)) {
        ShowStartError("The file " + path + " cannot be read.");
        return;
    }
    m_writer->StartInstance(path);
}

} // namespace tools::livereadings
