#pragma once
// The tool pages in their slots of the main window.
#include "app/shell/MainDialogPages.h"

void AddToolPages(PageFactories& pages);
