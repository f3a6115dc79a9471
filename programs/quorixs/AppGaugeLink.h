#pragma once
// The gauge link as QuorixS runs it: its settings from the application object,
// and the reporter that shows the link's message boxes in the language in use.
// The program's root builds both and hands them to the pages that open the
// gauge.
#include "gaugelink/LinkReporter.h"
#include "gaugelink/LinkSettings.h"

namespace app {
class CLumaqAppApp;
}

namespace quorixs {

// ReadTimeout, WaitAfterSendingFileReadCommand, WaitAfterSendingFileWriteCommand,
// WaitBetweenReadCommandRetry and WaitAfterReceiveOK as the application read them.
gaugelink::LinkSettings AppLinkSettings(const app::CLumaqAppApp& app);

// The gauge-open failure box (app::UsbOpenFailureMessage, error icon), the
// configuration and interface boxes (IDS_ERR_USBCONFIG, IDS_ERR_USBINTERFACE,
// OK) and the listing's status texts, in the application object's language.
class AppLinkReporter final : public gaugelink::LinkReporter {
  public:
    void Report(gaugelink::LinkFailure failure) override;
    CString NotOpenedText() const override;
    CString ListingStatus(bool complete) const override;
};

} // namespace quorixs
