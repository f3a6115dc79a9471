#include "tools/terminal/TerminalPage.h"

CTerminalPage::~CTerminalPage() {
    if (m_bUsbOpen) {
        m_bUsbOpen = false;
        m_usbDevice.Close();
    }
}
