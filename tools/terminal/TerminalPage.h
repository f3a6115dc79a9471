#pragma once
// The terminal page. So far the page with its caption and its own gauge
// connection, which the destructor closes when the page left it open.
#include "gaugelink/UsbDevice.h"
#include "ui/PropertyPage.h"

constexpr int IDD_TERMINAL = 132;

class CTerminalPage : public CPropertyPage {
  public:
    CTerminalPage() : CPropertyPage(IDD_TERMINAL) {}
    ~CTerminalPage() override;

    CUsbDevice m_usbDevice;
    bool m_bUsbOpen = false; // the page's gauge connection is open
};
