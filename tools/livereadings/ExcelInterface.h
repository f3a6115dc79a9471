#pragma once
// The live-readings page: the gauge's readings, as it sends them, go into
// cells of a spreadsheet the user watches (LibreOffice Calc unless the page
// is given another server): one after another from the active cell, or into
// a grid with optional headings. The page is the window over two parts: the
// live-reading session (the reader thread and the readings' queue) and the
// spreadsheet writer (the office, on a thread of its own); it hands the
// readings from one to the other, and shows what the writer tells.
#include "core/CString.h"
#include "gaugelink/UsbDevice.h"
#include "tools/livereadings/LiveReadingSession.h"
#include "tools/livereadings/ReadingPlacement.h"
#include "tools/livereadings/SpreadsheetWriter.h"
#include "tools/reader/StreamEdit.h"
#include "ui/ComboBox.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"

#include <memory>
#include <string>

namespace tools::livereadings {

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
    static constexpr int kReadingPauseMs = 1000;

    // The page with Calc as its spreadsheet (profile in the settings folder).
    CExcelInterface(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter);
    CExcelInterface(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter,
                    std::shared_ptr<tools::livereadings::SpreadsheetServer> server);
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
    bool Reading() const { return m_session.Started(); }
    // The spreadsheet's office is starting; readings wait in order meanwhile.
    bool Starting() const { return m_writer->Starting(); }
    // The writer has nothing waiting and nothing under way.
    bool SpreadsheetIdle() const { return m_writer->Idle(); }
    // The readings posted and not yet written.
    std::size_t PendingReadings() { return m_session.Pending() + m_writer->Pending(); }
    int InstanceCount() const { return m_writer->InstanceCount(); }
    int CurrentInstance() const { return m_writer->CurrentInstance(); }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnDestroy() override;
    bool PreTranslateKeyDown(int vk, bool control) override;

  private:
    // The gauge.
    bool OpenGauge();
    bool EnsureGaugeOpen();
    void CloseGauge();
    void StartReading();
    void StopReading();
    // The session's news: readings to hand on.
    void OnReadingPosted();
    void HandReadingsOn();

    // The set-up that needs the gauge open.
    void SetUpPage();
    void FillCombos();
    // The texts in the language in use, set when the page is made.
    void SetControlTexts();

    // What the writer tells.
    void OnOfficeState(tools::livereadings::OfficeState state);
    void OnWriterNotice(const tools::livereadings::WriterNotice& notice);
    CString StartFailureText(const tools::livereadings::StartFailure& failure) const;
    // The status line: the office starting, else readings not written.
    void ShowSpreadsheetState();
    void ShowStartError(const CString& reason);

    // The controls.
    tools::livereadings::PlacementSettings SettingsFromControls();
    void ShowSettings(const tools::livereadings::PlacementSettings& settings);
    void EnableModeControls(bool grid);
    void CheckSingleSendStep(tools::livereadings::SingleSendStep step);
    tools::livereadings::SingleSendStep CheckedSingleSendStep();
    void SetDirectionLabel();
    tools::livereadings::ReadingKind SelectedKind();
    CString Text(std::string_view key) const;
    CString Message(const char* key, int builtInId, const std::string& value = {}) const;

    // What O&K applied; the choice not yet applied is in the radio buttons.
    tools::livereadings::PlacementSettings m_applied;
    int m_nFlawDetectorIndex = -1; // its entry in the gauge-type combo

    gaugelink::CUsbDevice m_usbDevice;
    bool m_bGaugeOpen = false;
    bool m_bEnterPressed = false;
    bool m_bSetUpPending = false; // the set-up waits for a gauge
    bool m_bExcelInitFailed = false;
    bool m_bOfficeStarting = false;
    CString m_strNotWritten; // why readings were not written, until they go in again

    std::unique_ptr<tools::livereadings::SpreadsheetWriter> m_writer;
    tools::livereadings::LiveReadingSession m_session; // after the device: it stops first
    tools::CStreamEdit m_editReadText{m_session.Shown()};

    CComboBox m_comboGageType, m_comboDirection, m_comboNumber, m_comboStartColumn, m_comboStartRow;
    CStatic m_staticLogo;
};

} // namespace tools::livereadings
