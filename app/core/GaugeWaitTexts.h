#pragma once
// What a page says while it waits for a gauge that still sends before its
// command (the rest of an earlier reply), and when it gives the gauge up
// after the drain's limit, in the current language. Every page that drains
// the gauge shows these texts.
#include "core/CString.h"

namespace app {

CString GaugeStillSendingText();
// The limit's seconds put in ("60", "0.5").
CString GaugeNeverQuietMessage(int drainLimitMs);

} // namespace app
