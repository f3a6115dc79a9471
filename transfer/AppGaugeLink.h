#pragma once
// The gauge link as the program runs it: its settings from the application
// object, and the reporter that shows the link's message boxes in the
// language in use. This is the lowest layer that sees both the application
// and the gauge link; the transfer page and the tool pages hand these to
// their connections.
#include "gaugelink/LinkReporter.h"
#include "gaugelink/LinkSettings.h"

namespace transfer {

// ReadTimeout, WaitAfterSendingFileReadCommand, WaitAfterSendingFileWriteCommand,
// WaitBetweenReadCommandRetry and WaitAfterReceiveOK as the application read them.
gaugelink::LinkSettings AppLinkSettings();

// The gauge-open failure box (app::UsbOpenFailureMessage, error icon), the
// configuration and interface boxes (IDS_ERR_USBCONFIG, IDS_ERR_USBINTERFACE,
// OK) and the listing's status texts. It keeps no state: one serves all.
gaugelink::LinkReporter& AppLinkReporter();

} // namespace transfer
