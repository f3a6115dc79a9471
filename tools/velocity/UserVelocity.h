#pragma once
// The "User Velocity" page: reads the gauge's two user velocities with their
// units into the edits and the unit lists, and stores what they hold.
// VelocityExchange speaks to the gauge; every button opens and drains the
// gauge, and ends with a reset and close. A velocity whose exchange failed
// (not written, no whole reply, refused) is left as it was, with a box.
// While a button talks to the gauge the window stays painted and takes no
// input (one exchange at a time); while the gauge still sends the rest of
// an earlier reply, the status line says so, and a gauge that does not stop
// is given up with a box.
#include "core/CString.h"
#include "gaugelink/GaugeConnection.h"
#include "tools/velocity/VelocityExchange.h"
#include "ui/ComboBox.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"
#include "ui/SynchronousOperation.h"

#include <optional>

namespace tools::velocity {

constexpr int IDD_USER_VELOCITY = 149;
constexpr int IDC_STATIC_VELOCITY_LOGO = 1033;
constexpr int IDC_BTN_GET_VELOCITY = 1047;
constexpr int IDC_BTN_SET_VELOCITY = 1048;
constexpr int IDC_STATIC_VELOCITY1 = 1082;
constexpr int IDC_EDIT_VELOCITY1 = 1083;
constexpr int IDC_STATIC_VELOCITY2 = 1084;
constexpr int IDC_EDIT_VELOCITY2 = 1085;
constexpr int IDC_STATIC_UNITS1 = 1086;
constexpr int IDC_COMBO_UNITS1 = 1087;
constexpr int IDC_STATIC_UNITS2 = 1088;
constexpr int IDC_COMBO_UNITS2 = 1089;
constexpr int IDC_STATIC_VELOCITY_STATUS = 1091;

class CUserVelocity : public CPropertyPage {
  public:
    CUserVelocity(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter);

    CStatic m_staticLogo;
    CString m_strUnits1;
    CString m_strUnits2;
    CComboBox m_comboUnits1;
    CComboBox m_comboUnits2;
    CString m_strVelocity1;
    CString m_strVelocity2;

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedGetUserVelocity();
    void OnBnClickedSetUserVelocity();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

  private:
    // Open (and drained) afterwards, else the gauge-open failure box (or,
    // for a gauge that did not stop sending, the box of OnGaugeDrained).
    bool OpenForExchange();
    // The drain's reads and end: the window stays painted, and the status
    // line says what the page waits for while the gauge still sends.
    void OnGaugeDrainRead(std::size_t bytesSoFar);
    void OnGaugeDrained(commlib::core::DrainEnd end);
    // The error box of an exchange that brought nothing to use: the command
    // not written ("IDS_ERR_USBSEND"), no whole reply, or the gauge's reply.
    static void ShowExchangeFailure(const Exchanged& exchanged);
    // Puts a whole reply into the velocity text and the unit list it belongs
    // to; false (nothing changed) when it holds no velocity.
    static bool ShowReply(const Exchanged& exchanged, CString& velocity, CComboBox& units, CString& unitText);
    void SetControlTexts();

    gaugelink::GaugeConnection m_connection;
    // Set while a button talks to the gauge.
    std::optional<ui::SynchronousOperation> m_operation;
};

} // namespace tools::velocity
