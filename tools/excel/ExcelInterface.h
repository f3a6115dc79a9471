#pragma once
// The live-readings page. So far the page with its caption and its own gauge
// connection; its destructor closes a connection the page left open and
// writes its two trace lines around the release of the spreadsheet
// connections, which come with the page's own work.
#include "gaugelink/UsbDevice.h"
#include "ui/PropertyPage.h"

constexpr int IDD_EXCEL_INTERFACE = 192;

class CExcelInterface : public CPropertyPage {
  public:
    CExcelInterface() : CPropertyPage(IDD_EXCEL_INTERFACE) {}
    ~CExcelInterface() override;

    CUsbDevice m_usbDevice;
    bool m_bUsbOpen = false; // the page's gauge connection is open
};
