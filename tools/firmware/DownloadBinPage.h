#pragma once
// The "Software Upgrade" page: pick an image, then upgrade the gauge with it
// (or with the boot image alone when none is picked). The upgrade itself is
// FirmwareUpgrade; the page binds it to its controls and settings, shows the
// instructions for the gauge on the bus and keeps the folder of the last
// image picked.
#include "core/CString.h"
#include "tools/firmware/FirmwareUpgrade.h"
#include "ui/ComboBox.h"
#include "ui/ProgressCtrl.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"

namespace tools::firmware {

constexpr int IDD_DOWNLOAD_BIN = 129;
constexpr int IDC_BTN_SELECT_FILE = 1001;
constexpr int IDC_PROGRESS_DOWNLOAD = 1003;
constexpr int IDC_BTN_DOWNLOAD = 1013;
constexpr int IDC_EDIT_DOWNLOAD_FILE = 1014;
constexpr int IDC_STATIC_STATUS_MSG = 1015;
constexpr int IDC_STATIC_USER_INSTRUCTIONS = 1031;
constexpr int IDC_STATIC_DOWNLOAD_LOGO = 1033;
constexpr int IDC_COMBO_GAGE_MODEL = 1034;
constexpr int IDC_STATIC_GAGEMODEL = 1053;
constexpr int IDC_STATIC_FILE = 1059;
constexpr int IDC_STATIC_DL_PROGRESS = 1060;
constexpr int IDC_STATIC_DL_STATUS = 1061;

class CDownloadBinPage : public CPropertyPage {
  public:
    CDownloadBinPage(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter);

    CComboBox m_comboModel;
    CStatic m_staticLogo;
    CProgressCtrl m_progress;
    CString m_strFile;
    CString m_strStatus;

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedSelectFile();
    void OnBnClickedStartDownload();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

  private:
    // The settings the upgrade runs with: the page's link, the rest from the
    // application object.
    tools::firmware::UpgradeSettings CurrentUpgradeSettings() const;
    void SetControlTexts();
    CString GaugeInstructions(tools::firmware::Instructions kind) const;

    gaugelink::LinkSettings m_link;
    gaugelink::LinkReporter& m_linkReporter;
};

} // namespace tools::firmware
