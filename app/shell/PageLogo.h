#pragma once
// The logo the settings name, shown in a page's picture control.
#include "ui/Static.h"

namespace app {

// Loads the configured logo into the picture; with no logo configured the
// picture stays empty.
void ShowLogo(CStatic& picture);

} // namespace app
