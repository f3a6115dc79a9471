#pragma once
// The tool pages in their slots of the main window.
#include "app/shell/MainDialogPages.h"
#include "gaugelink/LinkReporter.h"
#include "gaugelink/LinkSettings.h"

#include <functional>

namespace tools {

// The gauge link the pages that talk to the gauge are handed: its settings as
// they stand when a page is made (the program reads them after installing the
// pages), and the reporter of its failures, which outlives every page.
struct ToolPageLink {
    std::function<gaugelink::LinkSettings()> settings;
    gaugelink::LinkReporter& reporter;
};

void AddToolPages(app::PageFactories& pages, const ToolPageLink& link);

} // namespace tools
