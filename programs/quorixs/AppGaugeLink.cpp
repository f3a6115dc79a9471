/*
 * Adapts the application object to the gauge link. The link's timing values are copied into
 * LinkSettings, and AppLinkReporter answers link failures and listing states with texts looked up
 * through GetMessageText by key name and string id.
 */
#include "AppGaugeLink.h"

#include "app/core/LumaqApp.h"
#include "app/core/OpenFailureMessage.h"
#include "app/core/StringIds.h"
#include "core/MessageBox.h"

namespace quorixs {

gaugelink::LinkSettings AppLinkSettings(const app::CLumaqAppApp& app) {
    gaugelink::LinkSettings settings;
    // The values are copied unchanged with no unit conversion, so m_nWaitAfterReceiveOK is taken
    // as microseconds and the other four as milliseconds.
    settings.readTimeoutMs = app.m_nReadTimeout;
    settings.waitAfterSendingFileReadCommandMs = app.m_nWaitAfterSendingFileReadCommand;
    settings.waitAfterSendingFileWriteCommandMs = app.m_nWaitAfterSendingFileWriteCommand;
    settings.waitBetweenReadCommandRetryMs = app.m_nWaitBetweenReadCommandRetry;
    settings.waitAfterReceiveOkUs = app.m_nWaitAfterReceiveOK;
    return settings;
}

void AppLinkReporter::Report(gaugelink::LinkFailure failure) {
    const app::CLumaqAppApp& app = app::LumaqApp();
    // NotOpened shows an error icon with the text from NotOpenedText; the other two failures use a
    // plain OK box, and any failure value not listed shows nothing.
    switch (failure) {
    case gaugelink::LinkFailure::NotOpened:
        AfxMessageBox(NotOpenedText(), MB_ICONERROR);
        break;
    case gaugelink::LinkFailure::NoConfiguration:
        AfxMessageBox(app.GetMessageText("IDS_ERR_USBCONFIG", app::IDS_ERR_USBCONFIG), MB_OK);
        break;
    case gaugelink::LinkFailure::NoInterface:
        AfxMessageBox(app.GetMessageText("IDS_ERR_USBINTERFACE", app::IDS_ERR_USBINTERFACE), MB_OK);
        break;
    }
}

CString AppLinkReporter::NotOpenedText() const {
    return app::UsbOpenFailureMessage();
}

CString AppLinkReporter::ListingStatus(bool complete) const {
    const app::CLumaqAppApp& app = app::LumaqApp();
    // true selects the refresh-complete text, and false the failure text.
    return complete
               ? app.GetMessageText("IDS_STATUS_GAGEREFRESHCOMPLETE", app::IDS_STATUS_GAGEREFRESHCOMPLETE)
               : app.GetMessageText("IDS_STATUS_GAGEREFRESHFAILURE", app::IDS_STATUS_GAGEREFRESHFAILURE);
}

} // namespace quorixs
