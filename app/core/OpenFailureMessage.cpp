#include "app/core/OpenFailureMessage.h"

#include "app/core/LumaqApp.h"
#include "core/FormatText.h"

namespace app {

CString UsbOpenFailureMessage() {
    const CLumaqAppApp& app = LumaqApp();
    CString open;
    // The language's own text only: an empty one means the built-in text,
    // which names the gauge itself.
    app.m_mapMessages.Lookup("IDS_ERR_USBOPEN", open);
    if (open.IsEmpty())
        return FormatText(app.GetMessageText("IDS_ERR_USBOPEN", IDS_ERR_USBOPEN), app.m_strGageName);
    open.Replace("%1", app.m_strGageName.c_str());
    const CString tip = app.GetMessageText("IDS_ERR_USBOPEN_TIP", IDS_ERR_USBOPEN_TIP);
    return CString(open + "\n\n" + FormatText(tip, app.m_strGageName));
}

} // namespace app
