#pragma once
// The tool pages in their slots of the main window.
#include "app/shell/MainDialogPages.h"

namespace tools {

void AddToolPages(app::PageFactories& pages);

} // namespace tools
