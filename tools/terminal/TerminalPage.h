#pragma once
// The "Terminal" page: the user writes a raw command to the gauge and
// watches its reply arrive. TerminalSession does the work; the page binds it
// to its controls and keeps its buttons in step with the reader. The
// response box shows the session's reply as it grows (CStreamEdit), a few
// times a second, however fast the gauge sends. After Stop Read in the middle
// of a reply, Start Read and Write come back once the gauge has sent the rest
// of it (which the session drains), so the next command gets its own answer;
// meanwhile the page says what it waits for, and a gauge that does not stop
// sending is given up with a box.
#include "core/CString.h"
#include "tools/reader/StreamEdit.h"
#include "tools/terminal/TerminalSession.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"

namespace tools::terminal {

constexpr int IDD_TERMINAL = 132;
constexpr int IDC_EDIT_COMMAND = 1016;
constexpr int IDC_BTN_WRITEEP2 = 1017;
constexpr int IDC_EDIT_RESPONSE = 1019;
constexpr int IDC_EDIT_SENT = 1020;
constexpr int IDC_EDIT_RECEIVED = 1021;
constexpr int IDC_BTN_START_READ = 1022;
constexpr int IDC_BTN_STOP_READ = 1023;
constexpr int IDC_BTN_CLEAR_RESPONSE = 1029;
constexpr int IDC_STATIC_TERMINAL_LOGO = 1033;
constexpr int IDC_STATIC_COMMAND = 1062;
constexpr int IDC_STATIC_RESPONSE = 1063;
constexpr int IDC_STATIC_SENT = 1064;
constexpr int IDC_STATIC_BYTES = 1065;
constexpr int IDC_STATIC_BYTES_RCV = 1066;
constexpr int IDC_STATIC_RECEIVED = 1067;
constexpr int IDC_STATIC_TERMINAL_STATUS = 1068;

inline constexpr const char* kDefaultTerminalCommand = "dir /dev/datalog";

class CTerminalPage : public CPropertyPage {
  public:
    CTerminalPage(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter);

    CStatic m_staticLogo;
    CString m_strResponse; // the reply as shown (its newest part when long)
    CString m_strCommand;
    int m_nReceived = 0; // bytes of the reply
    int m_nSent = 0;     // the last write's result
    bool m_bEnterPressed = false;

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedWriteToEp2();
    void OnBnClickedStartRead();
    void OnBnClickedStopRead();
    void OnBnClickedClearResponse();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    const tools::terminal::TerminalSession& Session() const { return m_session; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    bool PreTranslateKeyDown(int vk, bool control) override;

  private:
    bool ConnectGauge();
    // Stops the reader and shows the whole reply; the gauge is closed unless
    // drainRest and the reply was stopped before its end: then the gauge
    // stays open while the session drains the rest (the buttons wait for it).
    void StopReading(bool drainRest);
    // Start Read and Write wait while the rest of the last reply is drained,
    // and the status says so.
    void ShowDraining();
    // The rest is drained, or the gauge given up (a box says so).
    void OnDrained(commlib::core::DrainEnd end);
    void OnReplyShown(const tools::ShownStream::Update& update);
    void SetControlTexts();

    tools::terminal::TerminalSession m_session;
    tools::CStreamEdit m_editResponse; // after the session, whose reply it shows
};

} // namespace tools::terminal
