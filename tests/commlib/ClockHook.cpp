// The one addition of the test build of the library: tests install their
// clock through it.
#include "ClockHook.h"

extern "C" __attribute__((visibility("default"))) void VarnlinkTestSetClock(varnlink::GageClock* clock) {
    varnlink::SetGageClock(clock);
}
