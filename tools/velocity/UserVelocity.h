#pragma once
// The user-velocity page. So far the page with its caption and its own gauge
// connection; destroying the device closes the gauge if it is open.
#include "gaugelink/UsbDevice.h"
#include "ui/PropertyPage.h"

constexpr int IDD_USER_VELOCITY = 149;

class CUserVelocity : public CPropertyPage {
  public:
    CUserVelocity() : CPropertyPage(IDD_USER_VELOCITY) {}

    CUsbDevice m_usbDevice;
};
