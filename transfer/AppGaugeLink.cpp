/*
 * Binds the gauge link to the application. The settings are copied from the application object's
 * timing fields, and one stateless reporter turns link failures and listing results into message
 * boxes and status texts in the language in use.
 */
#include "transfer/AppGaugeLink.h"

#include "app/core/LumaqApp.h"
#include "app/core/OpenFailureMessage.h"
#include "app/core/StringIds.h"
#include "core/MessageBox.h"

namespace transfer {

namespace {

class BoxReporter final : public gaugelink::LinkReporter {
  public:
    // Only the open failure shows the error icon. The configuration and interface failures show a
    // plain OK box, with their texts looked up by key and string id.
    void Report(gaugelink::LinkFailure failure) override {
        const CLumaqAppApp& app = LumaqApp();
        switch (failure) {
        case gaugelink::LinkFailure::NotOpened:
            AfxMessageBox(NotOpenedText(), MB_ICONERROR);
            break;
        case gaugelink::LinkFailure::NoConfiguration:
            AfxMessageBox(app.GetMessageText("IDS_ERR_USBCONFIG", IDS_ERR_USBCONFIG), MB_OK);
            break;
        case gaugelink::LinkFailure::NoInterface:
            AfxMessageBox(app.GetMessageText("IDS_ERR_USBINTERFACE", IDS_ERR_USBINTERFACE), MB_OK);
            break;
        }
    }

    CString NotOpenedText() const override { return app::UsbOpenFailureMessage(); }

    CString ListingStatus(bool complete) const override {
        const CLumaqAppApp& app = LumaqApp();
        // A complete listing picks the refresh-complete text; any other listing picks the
        // refresh-failure text.
        return complete ? app.GetMessageText("IDS_STATUS_GAGEREFRESHCOMPLETE", IDS_STATUS_GAGEREFRESHCOMPLETE)
                        : app.GetMessageText("IDS_STATUS_GAGEREFRESHFAILURE", IDS_STATUS_GAGEREFRESHFAILURE);
    }
};

} // namespace

gaugelink::LinkSettings AppLinkSettings() {
    const CLumaqAppApp& app = LumaqApp();
    gaugelink::LinkSettings settings;
    settings.readTimeoutMs = app.m_nReadTimeout;
    settings.waitAfterSendingFileReadCommandMs = app.m_nWaitAfterSendingFileReadCommand;
    settings.waitAfterSendingFileWriteCommandMs = app.m_nWaitAfterSendingFileWriteCommand;
    settings.waitBetweenReadCommandRetryMs = app.m_nWaitBetweenReadCommandRetry;
    // This is the only value here kept in microseconds; the others are in milliseconds.
    settings.waitAfterReceiveOkUs = app.m_nWaitAfterReceiveOK;
    return settings;
}

gaugelink::LinkReporter& AppLinkReporter() {
    // Built on the first call and shared by every caller after it.
    static BoxReporter reporter;
    return reporter;
}

} // namespace transfer
