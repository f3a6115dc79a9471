/*
 * Runs the live-readings page. The gauge is opened, a background reader receives its packets,
 * whole readings are queued in m_readings under m_readLock, and each is posted to the UI thread
 * and written into a spreadsheet cell. When the SpreadsheetServer needs starting, a worker thread
 * starts it while the page stays usable; readings wait in order until OnServerStarted drains them.
 * Up to kMaxInstances applications live in m_dispApplication, where m_nExcelCount is the last
 * filled slot and m_nExcelCurrent the slot written to. The settings in m_applied choose single
 * send, which writes at the selected cell and moves the selection, or grid mode, which walks
 * m_counters.
 */
#include "tools/excel/ExcelInterface.h"

#include "app/core/LumaqApp.h"
#include "app/core/OpenFailureMessage.h"
#include "app/core/StringIds.h"
#include "app/core/TraceLog.h"
#include "app/shell/PageLogo.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "core/TextEncoding.h"
#include "gaugelink/GaugeCommands.h"
#include "gaugelink/GaugeConnection.h"
#include "tools/excel/CalcSpreadsheet.h"
#include "tools/excel/CellReference.h"
#include "ui/UiThread.h"

#include <string_view>
#include <utility>

namespace tools::excel {

namespace {

std::shared_ptr<SpreadsheetServer> DefaultServer() {
    CalcOptions options;
    // The office gets its own profile folder under the program's settings folder.
    options.profileFolder = platform::JoinPath(app::LumaqApp().m_strSettingsFolder, "calc-profile");
    return std::make_shared<CalcServer>(options);
}

// Any parse failure gives the fallback. std::stoi reads a leading number, so "12x" gives 12 and
// "abc" gives the fallback.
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
    : CPropertyPage(IDD_EXCEL_INTERFACE), m_server(std::move(server)), m_usbDevice(link, &reporter) {
    // The handlers capture this, so they rely on the page outliving its controls.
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
    // The starter thread is stopped first, since it uses m_server and the page; then the reader,
    // whose callbacks touch the page; and the gauge is closed last.
    StopStarter();
    m_reader.Stop();
    if (m_bGaugeOpen) {
        m_bGaugeOpen = false;
        m_usbDevice.Close();
    }
    app::AppendTraceLine("In destructor - Before ReleaseDispatch\n");
    // Each slot is released by assigning it an empty Instance.
    for (Instance& instance : m_dispApplication)
        instance = Instance{};
    app::AppendTraceLine("In destructor - After ReleaseDispatch\n");
}

CString CExcelInterface::Text(std::string_view key) const {
    return app::LumaqApp().GetUiText(app::UiGroup::ExcelInterface, key);
}

// ---- the gauge ----

bool CExcelInterface::OpenGauge() {
    const CString message = app::UsbOpenFailureMessage();
    // Keeps trying until the device opens or the user answers anything other than Retry.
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
    bool endMarkSeen;
    {
        std::lock_guard lock(m_readLock);
        // The reader thread sets this flag, so it is read and cleared under the lock. The device
        // is reset only when an end mark was seen.
        endMarkSeen = std::exchange(m_bEndMarkSeen, false);
    }
    if (endMarkSeen)
        m_usbDevice.Reset();
    m_usbDevice.Close();
    m_bGaugeOpen = false;
}

void CExcelInterface::StartReading() {
    // One reader at a time: a quick Get Thickness must not start a second.
    if (m_reader.Started() || !EnsureGaugeOpen())
        return;
    {
        std::lock_guard lock(m_readLock);
        // The text, queue and assembler are cleared before the reader starts, so nothing from the
        // last run can mix into the new one.
        m_readText.clear();
        m_readings.clear();
        m_assembler.Clear();
    }
    // A lost gauge ends the run; the page sees that on its next write.
    m_reader.Start([this](std::string_view packet) { return OnPacket(packet); },
                   [this](tools::ReaderEnd) { OnQuietRead(); }, [this] { OnQuietRead(); });
}

void CExcelInterface::StopReading() {
    CWaitCursor wait;
    m_reader.Stop(); // drops what the run posted and the page has not taken yet
    CloseGauge();
}

// A quiet read ends a reading that came without a line end.
void CExcelInterface::OnQuietRead() {
    std::lock_guard lock(m_readLock);
    // Marking a read as seen stops OnBnClickedStartSending from starting the reader again.
    m_bReadSeen = true;
    if (const auto reading = m_assembler.Quiet())
        QueueReading(*reading);
}

void CExcelInterface::QueueReading(const std::string& reading) {
    // Both callers hold m_readLock. Once ",MAX DATA" has appeared in the text of this run, no
    // further reading is queued until the text is cleared again.
    if (m_readText.find(",MAX DATA") != std::string::npos)
        return;
    // Gauge text is Windows-1252 unless it is UTF-8, as everywhere in the program.
    m_readings.push_back(platform::ToUtf8(reading));
    // Each post lets the UI thread take at most one reading, in order.
    m_reader.Post([this] { OnReadingPosted(); });
}

bool CExcelInterface::OnPacket(std::string_view packet) {
    std::lock_guard lock(m_readLock);
    m_bReadSeen = true;
    // A final byte of 0xFF marks the packet as the end mark.
    if (static_cast<unsigned char>(packet.back()) == 0xFF) {
        // The end mark: nothing to write, and the next reading starts afresh.
        m_bEndMarkSeen = true;
        m_readText.clear();
        m_assembler.Clear();
        m_reader.Post([this] { OnReadingPosted(); });
        return true;
    }
    m_readText += packet;
    // A reading is written once it is whole: the gauge may cut one across
    // packets, or send two in one.
    const std::vector<std::string> readings = m_assembler.Add(packet);
    for (const std::string& reading : readings)
        QueueReading(reading);
    if (readings.empty() && m_readText.find(",MAX DATA") == std::string::npos)
        m_reader.Post([this] { OnReadingPosted(); }); // the text so far, for edit 1019
    return true;
}

void CExcelInterface::OnReadingPosted() {
    std::string shown;
    {
        std::lock_guard lock(m_readLock);
        shown = m_readText;
    }
    SetDlgItemText(IDC_EDIT_EXCEL_READ_TEXT, platform::ToUtf8(shown));
    // Shows the text received so far, then tries to send one queued reading.
    OnBnClickedStartSending();
}

std::size_t CExcelInterface::PendingReadings() {
    std::lock_guard lock(m_readLock);
    return m_readings.size();
}

void CExcelInterface::OnBnClickedStartSending() {
    bool seen;
    {
        std::lock_guard lock(m_readLock);
        seen = m_bReadSeen;
    }
    // The first call starts the reader and then blocks the UI thread for kReadingPauseMs.
    if (!seen) {
        StartReading();
        platform::CurrentClock().SleepMs(kReadingPauseMs);
    }
    // LocateActiveCell sets this flag when the office was lost; the restart takes place here,
    // ahead of the next reading.
    if (std::exchange(m_bRestartPending, false))
        StartInstance(nullptr);
    // Readings wait in order while the office starts.
    if (m_bStarting)
        return;
    std::string reading;
    {
        std::lock_guard lock(m_readLock);
        if (m_readings.empty())
            return;
        reading = std::move(m_readings.front());
        m_readings.pop_front();
    }
    // An empty reading is taken off the queue but writes nothing.
    if (!reading.empty())
        SendReadingToExcel(reading);
}

void CExcelInterface::OnBnClickedGetThickness() {
    UpdateData(TRUE);
    if (EnsureGaugeOpen()) {
        const CString command = gaugelink::ThicknessQueryCommand();
        // Only a write of more than zero bytes counts as sent.
        if (m_usbDevice.Write(gaugelink::kCommandEndpoint, command.c_str(), command.GetLength()) > 0) {
            // A reader that a failed send stopped starts again.
            StartReading();
            OnBnClickedStartSending();
        } else {
            AfxMessageBox(app::LumaqApp().GetMessageText("IDS_ERR_USBSEND", app::IDS_ERR_USBSEND),
                          MB_ICONERROR);
            // After a failed send the reader is stopped and the gauge closed; the next Get
            // Thickness opens the gauge again.
            m_reader.Stop();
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
}

BOOL CExcelInterface::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Clearing the flag makes EnsureGaugeOpen really try to open the gauge.
    m_bGaugeOpen = false;
    if (!EnsureGaugeOpen()) {
        m_bExcelInitFailed = true;
        // Setup is put off: the first OnSetActive refuses once, and a later one sets the page up
        // once the gauge opens.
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
    // The page starts in single send with Stay chosen.
    m_nStay = 1, m_nIncrementRow = 0, m_nIncrementColumn = 0;
    m_counters = GridCounters{};
    // -1 means no instance yet, so the first MakeInstance fills slot 0.
    m_nExcelCount = -1;
    m_nExcelCurrent = 0;
    GetDlgItem(IDC_BTN_START_SENDING)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_EDIT_EXCEL_READ_TEXT)->ShowWindow(SW_HIDE);
    ShowSettings(m_applied);
    EnableModeControls(false);
    for (int id : {IDC_RADIO_STAY, IDC_RADIO_INCR_ROW_FIRST, IDC_RADIO_INCR_COL_FIRST})
        GetDlgItem(id)->EnableWindow(FALSE);
    m_bExcelStarted = StartInstance(nullptr);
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
    // Empty names are skipped, so a combo index need not equal the member number.
    // m_nFlawDetectorIndex records where member 3 ended up; for example, if member 1 is empty, the
    // list is 0, 3, 2 and the flaw detector sits at index 1.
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
    // Combo index i-1 stands for the value i; ShowSettings relies on this when it selects
    // number-1, startColumn-1 and startRow-1.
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
    // Refuses activation once after a failed init, then clears the flag.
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
    // Any unsaved control changes are reverted before the page is left.
    OnBnClickedCancel();
    StopReading();
    CloseGauge();
    {
        std::lock_guard lock(m_readLock);
        m_readText.clear();
        m_readings.clear();
    }
    m_bEnterPressed = false;
    UpdateData(FALSE);
    return CPropertyPage::OnKillActive();
}

bool CExcelInterface::PreTranslateKeyDown(int vk, bool control) {
    if (vk == VK_RETURN) {
        // Enter is swallowed and remembered, so the OnApply it triggers is refused.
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
    StopStarter();
    if (m_reader.Started())
        StopReading();
    CloseGauge();
}

// ---- the spreadsheet ----

CExcelInterface::Instance* CExcelInterface::Current() {
    // Returns null for an index out of range or an empty slot.
    if (m_nExcelCurrent < 0 || m_nExcelCurrent >= kMaxInstances ||
        !m_dispApplication[m_nExcelCurrent].application)
        return nullptr;
    return &m_dispApplication[m_nExcelCurrent];
}

bool CExcelInterface::StartFailed() {
    CString text =
        app::LumaqApp().GetMessageText("IDS_MSG_EXCEL_START_ERROR", app::IDS_MSG_EXCEL_START_ERROR);
    // The server's reason, when it gives one, goes after a blank line.
    if (const std::string reason = m_server ? m_server->FailureReason() : std::string(); !reason.empty())
        text += CString("\n\n" + reason);
    AfxMessageBox(text, MB_ICONERROR);
    return false;
}

bool CExcelInterface::StartInstance(const std::string* path, AfterStart then) {
    // While a start is under way, further starts return false without calling then.
    if (m_bStarting)
        return false;
    // When all slots are full or there is no server, the start error is shown and then is called
    // with false.
    if (m_nExcelCount + 1 >= kMaxInstances || !m_server) {
        StartFailed();
    } else if (m_server->NeedsStart()) {
        // The office takes seconds to start: the window stays alive meanwhile.
        m_startPath = path ? std::optional<std::string>(*path) : std::nullopt;
        m_afterStart = std::move(then);
        SetStarting(true);
        // The thread sets m_bStartOk, which OnServerStarted reads only after join. The weak_ptr to
        // m_alive lets the posted call reach the page only while m_alive still exists.
        m_starter = std::thread([this, alive = std::weak_ptr<int>(m_alive)] {
            m_bStartOk = m_server->Start();
            ui::PostToUiThread([this, alive] {
                if (alive.lock())
                    OnServerStarted();
            });
        });
        return true;
    } else {
        const bool started = MakeInstance(path ? std::optional<std::string>(*path) : std::nullopt);
        if (then)
            then(started);
        return started;
    }
    if (then)
        then(false);
    return false;
}

void CExcelInterface::OnServerStarted() {
    // StopStarter has already joined the thread; a late post then does nothing.
    if (!m_starter.joinable())
        return; // stopped with the page
    m_starter.join();
    SetStarting(false);
    // StartFailed returns false, so a failed start leaves started false.
    const bool started = m_bStartOk ? MakeInstance(m_startPath) : StartFailed();
    m_bExcelStarted = started;
    if (AfterStart then = std::exchange(m_afterStart, nullptr))
        then(started);
    // The readings that came meanwhile, in order.
    while (!m_bStarting && PendingReadings() > 0)
        OnBnClickedStartSending();
}

void CExcelInterface::StopStarter() {
    if (!m_starter.joinable())
        return;
    // The server is asked to cancel the start before the join waits for the thread.
    m_server->CancelStart();
    m_starter.join();
    m_bStarting = false;
}

void CExcelInterface::SetStarting(bool starting) {
    m_bStarting = starting;
    // A second start cannot begin while one is under way.
    GetDlgItem(IDC_BUTTON_OK_SAVE_SETTINGS)->EnableWindow(!starting);
    GetDlgItem(IDC_BTN_OPENFILE)->EnableWindow(!starting);
    SetDlgItemText(IDC_STATIC_SPREADSHEET_STATE, starting ? "Calc is starting..." : "");
    GetDlgItem(IDC_STATIC_SPREADSHEET_STATE)->ShowWindow(starting ? SW_SHOW : SW_HIDE);
}

bool CExcelInterface::MakeInstance(const std::optional<std::string>& path) {
    // The next free slot is one past the last filled one. The count moves only after every step
    // succeeds, so a failure leaves the slots as they were.
    const int slot = m_nExcelCount + 1;
    CWaitCursor wait;
    Instance instance;
    instance.application = m_server->CreateApplication();
    // Every failing step shows the start error and returns false.
    if (!instance.application)
        return StartFailed();
    auto workbooks = instance.application->Workbooks();
    if (!workbooks)
        return StartFailed();
    instance.workbook = path ? workbooks->Open(*path) : workbooks->Add();
    if (!instance.workbook || !instance.workbook->Sheets())
        return StartFailed();
    instance.sheet = instance.application->ActiveSheet();
    if (!instance.sheet || !instance.application->PutVisible(true) ||
        !instance.application->PutUserControl(true))
        return StartFailed();
    m_dispApplication[slot] = std::move(instance);
    m_nExcelCount = slot;
    m_nExcelCurrent = slot;
    return true;
}

void CExcelInterface::ReleaseAll() {
    // Slots are bounded by both the count and kMaxInstances.
    for (int slot = 0; slot <= m_nExcelCount && slot < kMaxInstances; ++slot)
        m_dispApplication[slot] = Instance{};
    m_nExcelCount = -1;
    m_nExcelCurrent = 0;
}

std::optional<std::pair<int, int>> CExcelInterface::ActiveCell() {
    Instance* instance = Current();
    if (!instance)
        return std::nullopt;
    auto cell = instance->application->ActiveCell();
    if (!cell)
        return std::nullopt;
    const auto row = cell->Row(), column = cell->Column();
    // CellReference rejects a row or column it cannot name, and such a cell counts as none.
    if (!row || !column || !CellReference(*row, *column))
        return std::nullopt;
    return std::make_pair(*row, *column);
}

bool CExcelInterface::FindActiveExcel() {
    // Scans only when asked to, and each scan clears the request.
    if (!m_bRescanExcel)
        return false;
    m_bRescanExcel = false;
    bool found = false;
    // Every usable instance is checked, so the last one found becomes current.
    for (int slot = 0; slot <= m_nExcelCount && slot < kMaxInstances; ++slot) {
        Instance& instance = m_dispApplication[slot];
        if (!instance.application)
            continue;
        // A closed document fails these calls: that instance is passed over.
        auto cell = instance.application->ActiveCell();
        if (!cell || !instance.application->Visible() || !instance.application->WindowState())
            continue;
        const auto row = cell->Row(), column = cell->Column();
        if (!row || !column || *row < 1 || *column < 1)
            continue;
        auto sheet = instance.application->ActiveSheet();
        if (!sheet)
            continue;
        instance.sheet = std::move(sheet);
        m_nExcelCurrent = slot;
        found = true;
    }
    return found;
}

std::optional<std::pair<int, int>> CExcelInterface::LocateActiveCell() {
    if (auto cell = ActiveCell())
        return cell;
    // Forces a rescan in case another open instance still has an active cell.
    m_bRescanExcel = true;
    if (FindActiveExcel())
        if (auto cell = ActiveCell())
            return cell;
    AfxMessageBox(
        app::LumaqApp().GetMessageText("IDS_MSG_NO_ACTIVE_EXCEL_FILE", app::IDS_MSG_NO_ACTIVE_EXCEL_FILE),
        MB_ICONERROR);
    // A lost office (its bridge ended) is started again with the next reading.
    m_bRestartPending = m_nExcelCount >= 0 && m_server && m_server->NeedsStart() && !m_applied.useExisting;
    ReleaseAll();
    return std::nullopt;
}

bool CExcelInterface::PutCell(int row, int column, const std::string& text) {
    Instance* instance = Current();
    const auto reference = CellReference(row, column);
    if (!instance || !reference)
        return false;
    auto range = instance->sheet->Range(*reference);
    return range && range->PutValue2(text);
}

void CExcelInterface::SendReadingToExcel(const std::string& reading) {
    const std::string value = ParseReading(reading, SelectedKind());
    // The position is advanced after writing, according to the mode.
    WriteCell(m_counters.row, m_counters.column, value);
    if (m_applied.grid)
        m_counters = AdvanceGrid(m_applied, m_counters);
    else
        AdvanceSingleSend(m_applied, m_counters.row, m_counters.column);
}

void CExcelInterface::WriteCell(int row, int column, const std::string& value) {
    if (m_applied.grid)
        WriteGridCell(row, column, value);
    else
        WriteSingleSend(value);
}

void CExcelInterface::WriteSingleSend(const std::string& value) {
    if (!LocateActiveCell())
        return;
    Instance* instance = Current();
    auto selection = instance->application->Selection();
    if (!selection)
        return;
    const auto row = selection->Row(), column = selection->Column();
    if (!row || !column || !CellReference(*row, *column))
        return;
    // Single send takes its position from the selection, so the user moving the cursor steers the
    // next write.
    m_counters.row = *row;
    m_counters.column = *column;
    selection->PutValue2(value);
    int nextRow = *row, nextColumn = *column;
    AdvanceSingleSend(m_applied, nextRow, nextColumn);
    const auto reference = CellReference(nextRow, nextColumn);
    if (!reference)
        return;
    // Only selected: the user's own content there (a formula, "007") stays as it is.
    if (auto next = instance->sheet->Range(*reference))
        next->Select();
}

void CExcelInterface::WriteGridCell(int row, int column, const std::string& value) {
    // Without an active cell, the counters jump to the cell that is found.
    if (!ActiveCell()) {
        const auto cell = LocateActiveCell();
        if (!cell)
            return;
        row = m_counters.row = cell->first;
        column = m_counters.column = cell->second;
    }
    // The counters sit one row and one column before the target. With start row 1 and start column
    // 1, the first value goes to row 2, column 2 (B2), below and right of the headings from
    // WriteHeadings.
    const int targetRow = row + 1, targetColumn = column + 1;
    if (m_applied.headings) {
        if (m_applied.direction == GridDirection::Column)
            PutCell(targetRow, m_applied.startColumn, std::to_string(m_counters.rowHeading));
        else
            PutCell(m_applied.startRow, targetColumn, std::to_string(m_counters.columnHeading));
    }
    PutCell(targetRow, targetColumn, value);
    GridCounters here = m_counters;
    here.row = row;
    here.column = column;
    // The next grid cell is emptied and selected.
    const GridCounters next = AdvanceGrid(m_applied, here);
    const auto reference = CellReference(next.row + 1, next.column + 1);
    if (!reference)
        return;
    if (auto range = Current()->sheet->Range(*reference)) {
        range->PutValue2("");
        range->Select();
    }
}

void CExcelInterface::WriteHeadings() {
    if (!LocateActiveCell())
        return;
    const PlacementSettings& s = m_applied;
    const bool byColumn = s.direction == GridDirection::Column;
    // Example: number 3 by column from (1,1) writes "Point 1" to "Point 3" at (1,2), (1,3) and
    // (1,4), then "1" at (2,1).
    for (int i = 1; i <= s.number; ++i) {
        const std::string heading = "Point " + std::to_string(i);
        if (byColumn)
            PutCell(s.startRow, s.startColumn + i, heading);
        else
            PutCell(s.startRow + i, s.startColumn, heading);
    }
    if (byColumn)
        PutCell(s.startRow + 1, s.startColumn, "1");
    else
        PutCell(s.startRow, s.startColumn + 1, "1");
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
        // Combo index 0 means column 1; with no selection (-1) the max still gives 1.
        s.startColumn = std::max(1, m_comboStartColumn.GetCurSel() + 1);
        // The row is read from the combo text and clamped to 1 to kMaxRows.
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
    const PlacementSettings s = SettingsFromControls();
    const bool changed = !(s == m_applied);
    m_applied = s;
    if (s.grid && changed) {
        // Counters are reset only when the settings change; both heading counters restart at 1.
        m_counters = GridCounters{s.startRow, s.startColumn, 1, 1};
    }
    const bool headings = s.grid && s.headings && changed;
    // A new instance is started only for changed settings without an existing document. The
    // position is set again and the headings are written once that start reports back.
    if (!s.useExisting && changed) {
        m_bExcelStarted = StartInstance(nullptr, [this, s, headings](bool started) {
            if (started) {
                m_counters.row = s.startRow;
                m_counters.column = s.startColumn;
            }
            if (headings)
                WriteHeadings();
        });
        return;
    }
    // With existing documents in use and none current, the open instances are scanned.
    if (s.useExisting && changed && !Current()) {
        m_bRescanExcel = true;
        FindActiveExcel();
    }
    if (headings)
        WriteHeadings();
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
    // Every id from IDC_STATIC_INCREMENT_DIRECTION to IDC_CHECK_USE_COL_ROW_HEADINGS is enabled or
    // disabled, so the grid controls' ids must fill that range without gaps.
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
    // Index 1 is "Row", following the order FillCombos adds the two entries.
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
    // Any other selected entry counts as a thickness reading.
    return selection == m_nFlawDetectorIndex ? ReadingKind::FlawDetector : ReadingKind::Thickness;
}

void CExcelInterface::OnBnClickedOpenFile() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY,
                       "Spreadsheet Files (*.xls*;*.ods;*.csv)|*.xls*;*.ods;*.csv||");
    // The dialog opens in the "data" folder under the current directory.
    dialog.m_strInitialDir = platform::JoinPath(platform::CurrentDirectory(), "data");
    dialog.m_strTitle =
        app::LumaqApp().GetMessageText("IDS_STR_FILESELECTTITLE", app::IDS_STR_FILESELECTTITLE);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = dialog.GetPathName();
    m_bExcelStarted = StartInstance(&path);
}

} // namespace tools::excel
