#include "gaugelink/OpenFailureMessage.h"

#include "app/core/LumaqApp.h"
#include "core/FormatText.h"

CString UsbOpenFailureMessage() {
    const CLumaqAppApp& app = LumaqApp();
    CString open;
    app.m_mapMessages.Lookup("IDS_ERR_USBOPEN", open);
    // Without a text of its own the built-in one names the gauge itself.
    if (open.IsEmpty())
        return FormatText(app.GetMessageText("IDS_ERR_USBOPEN", IDS_ERR_USBOPEN), app.m_strGageName);
    const CString tip = app.GetMessageText("IDS_ERR_USBOPEN_TIP", IDS_ERR_USBOPEN_TIP);
    return CString(open + "\n\n" + FormatText(tip, app.m_strGageName));
}
