#pragma once
// The live-readings page: the gauge's readings, as it sends them, go into
// cells of a spreadsheet the user watches (LibreOffice Calc unless the page
// is given another server): one after another from the active cell, or into
// a grid with optional headings. A reader thread collects what the gauge
// sends and posts each reading to the page, which keeps them in order and
// writes them on the user-interface thread.
#include "core/CString.h"
#include "gaugelink/UsbDevice.h"
#include "tools/excel/ReadingAssembler.h"
#include "tools/excel/ReadingPlacement.h"
#include "tools/excel/Spreadsheet.h"
#include "tools/reader/GaugeReader.h"
#include "ui/ComboBox.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tools::excel {

constexpr int IDD_EXCEL_INTERFACE = 192;
constexpr int IDC_EDIT_EXCEL_READ_TEXT = 1019;
constexpr int IDC_STATIC_EXCEL_LOGO = 1033;
constexpr int IDC_BTN_GET_THICKNESS = 1047;
constexpr int IDC_BUTTON_OK_SAVE_SETTINGS = 1048;
constexpr int IDC_BUTTON_CANCEL_SETTINGS = 1049;
constexpr int IDC_BTN_OPENFILE = 1054;
constexpr int IDC_RADIO_INCR_ROW_FIRST = 1224;
constexpr int IDC_RADIO_INCR_COL_FIRST = 1225;
constexpr int IDC_BTN_START_SENDING = 1230;
constexpr int IDC_RADIO_STAY = 1231;
constexpr int IDC_RADIO_GRID_SPACE_SETTINGS = 1232;
constexpr int IDC_STATIC_INCREMENT_DIRECTION = 1233;
constexpr int IDC_COMBO_DIRECTION = 1234;
constexpr int IDC_STATIC_NUM_COLUMNS = 1235;
constexpr int IDC_COMBO_NUMBER = 1236;
constexpr int IDC_STATIC_SELECT_COLUMN = 1237;
constexpr int IDC_COMBO_START_COLUMN = 1238;
constexpr int IDC_STATIC_SELECT_ROW = 1239;
constexpr int IDC_COMBO_START_ROW = 1240;
constexpr int IDC_CHECK_USE_COL_ROW_HEADINGS = 1241;
constexpr int IDC_CHECK_USE_EXISTING = 1242;
constexpr int IDC_RADIO_SINGLE_SEND = 1243;
constexpr int IDC_STATIC_GAGETYPE = 1244;
constexpr int IDC_COMBO_GAGETYPE = 1245;
constexpr int IDC_STATIC_SINGLE_SEND_SETUP = 1246;
constexpr int IDC_STATIC_SPREADSHEET_STATE = 1247;

class CExcelInterface : public CPropertyPage {
  public:
    static constexpr int kMaxInstances = 10;
    static constexpr int kReadingPauseMs = 1000;

    // The page with Calc as its spreadsheet (profile in the settings folder).
    CExcelInterface(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter);
    CExcelInterface(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter,
                    std::shared_ptr<tools::excel::SpreadsheetServer> server);
    ~CExcelInterface() override;

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedGetThickness();
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedOpenFile();
    void OnBnClickedStartSending();
    void OnBnClickedStay();
    void OnBnClickedIncrementByRow();
    void OnBnClickedIncrementByColumn();
    void OnBnClickedGridSpaceSettings();
    void OnBnClickedSingleSend();
    void OnCbnSelchangeDirection();

    bool GaugeOpen() const { return m_bGaugeOpen; }
    bool Reading() const { return m_reader.Started(); }
    // The spreadsheet's office is starting; readings wait in order meanwhile.
    bool Starting() const { return m_bStarting; }
    // The readings posted and not yet written.
    std::size_t PendingReadings();
    int InstanceCount() const { return m_nExcelCount + 1; }
    int CurrentInstance() const { return m_nExcelCurrent; }
    const tools::excel::PlacementSettings& AppliedSettings() const { return m_applied; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnDestroy() override;
    bool PreTranslateKeyDown(int vk, bool control) override;

  private:
    struct Instance {
        std::unique_ptr<tools::excel::SpreadsheetApplication> application;
        std::unique_ptr<tools::excel::SpreadsheetWorkbook> workbook;
        std::unique_ptr<tools::excel::SpreadsheetSheet> sheet;
    };

    // The gauge.
    bool OpenGauge();
    bool EnsureGaugeOpen();
    void CloseGauge();
    void StartReading();
    void StopReading();
    // On the reader thread.
    bool OnPacket(std::string_view packet);
    void OnQuietRead();
    // Under m_readLock.
    void QueueReading(const std::string& reading);
    // On the user-interface thread, for each reading or end mark the reader posts.
    void OnReadingPosted();

    // The set-up that needs the gauge open.
    void SetUpPage();
    void SetControlTexts();
    void FillCombos();

    // The spreadsheet. A start that needs the office started first finishes
    // later, on the user-interface thread; then runs with whether it worked.
    using AfterStart = std::function<void(bool started)>;
    bool StartInstance(const std::string* path, AfterStart then = nullptr);
    bool MakeInstance(const std::optional<std::string>& path);
    bool StartFailed();
    void OnServerStarted();
    void SetStarting(bool starting);
    void StopStarter();
    bool FindActiveExcel();
    void ReleaseAll();
    Instance* Current();
    // The current instance's active cell when it lies in the addressable cells.
    std::optional<std::pair<int, int>> ActiveCell();
    // Finds the current instance's active cell, rescanning when it has none;
    // the no-workbook message and the release when none is found.
    std::optional<std::pair<int, int>> LocateActiveCell();
    bool PutCell(int row, int column, const std::string& text);
    void SendReadingToExcel(const std::string& reading);
    void WriteCell(int row, int column, const std::string& value);
    void WriteSingleSend(const std::string& value);
    void WriteGridCell(int row, int column, const std::string& value);
    void WriteHeadings();

    // The controls.
    tools::excel::PlacementSettings SettingsFromControls();
    void ShowSettings(const tools::excel::PlacementSettings& settings);
    void EnableModeControls(bool grid);
    void SetDirectionLabel();
    tools::excel::ReadingKind SelectedKind();
    CString Text(std::string_view key) const;

    std::shared_ptr<tools::excel::SpreadsheetServer> m_server;
    std::array<Instance, kMaxInstances> m_dispApplication;
    int m_nExcelCount = -1; // the most recently started slot; -1 while none is in use
    int m_nExcelCurrent = 0;
    bool m_bRescanExcel = false;
    bool m_bExcelStarted = false;
    bool m_bRestartPending = false; // the server was lost: the next reading starts it again

    // The office's start, on a thread of its own.
    std::thread m_starter;
    bool m_bStarting = false;
    bool m_bStartOk = false; // written by the starter, read after it is joined
    std::optional<std::string> m_startPath;
    AfterStart m_afterStart;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0); // posted calls check it

    tools::excel::PlacementSettings m_applied;
    tools::excel::GridCounters m_counters; // row and column: g_excelRow, g_excelColumn
    int m_nStay = 1, m_nIncrementRow = 0, m_nIncrementColumn = 0;
    int m_nFlawDetectorIndex = -1; // its entry in the gauge-type combo

    gaugelink::CUsbDevice m_usbDevice;
    bool m_bGaugeOpen = false;
    bool m_bEnterPressed = false;
    bool m_bSetUpPending = false; // the set-up waits for a gauge
    bool m_bExcelInitFailed = false;

    // Shared with the reader thread, under m_readLock.
    std::mutex m_readLock;
    std::string m_readText;             // all text since the last end mark (edit 1019)
    std::deque<std::string> m_readings; // one per posted reading, oldest first
    ReadingAssembler m_assembler;
    bool m_bReadSeen = false;
    bool m_bEndMarkSeen = false;
    tools::GaugeReader m_reader{m_usbDevice};

    CComboBox m_comboGageType, m_comboDirection, m_comboNumber, m_comboStartColumn, m_comboStartRow;
    CStatic m_staticLogo;
};

} // namespace tools::excel
