/*
 * Builds the localized texts for a gauge that keeps sending, each looked up by key with its
 * built-in text as fallback.
 */
#include "app/core/GaugeWaitTexts.h"

#include "app/core/LumaqApp.h"
#include "core/FormatText.h"

#include <cstdio>

namespace app {

CString GaugeStillSendingText() {
    return LumaqApp().GetMessageText("IDS_STATUS_GAGE_STILL_SENDING", IDS_STATUS_GAGE_STILL_SENDING);
}

CString GaugeNeverQuietMessage(int drainLimitMs) {
    char seconds[32];
    // "%g" drops trailing zeros, so 60000 ms prints "60" and 500 ms prints "0.5".
    std::snprintf(seconds, sizeof seconds, "%g", drainLimitMs / 1000.0);
    return FormatText(LumaqApp().GetMessageText("IDS_ERR_GAGE_NEVER_QUIET", IDS_ERR_GAGE_NEVER_QUIET),
                      seconds);
}

} // namespace app
