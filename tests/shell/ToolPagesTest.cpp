// The tool pages' factories read the gauge link's settings when they make a
// page (the start-up loads them after the factories are installed), and only
// for the pages that talk to the gauge.
#include "tools/ToolPages.h"
#include "app/core/LumaqApp.h"
#include "programs/quorixs/AppGaugeLink.h"

#include <gtest/gtest.h>

TEST(ToolPages, ReadTheLinkSettingsWhenAGaugePageIsMade) {
    app::CLumaqAppApp app;
    quorixs::AppLinkReporter reporter;
    int reads = 0;
    app::PageFactories pages = app::DefaultPageFactories();
    tools::AddToolPages(pages, {[&] {
                                    ++reads;
                                    return quorixs::AppLinkSettings(app);
                                },
                                reporter});
    EXPECT_EQ(reads, 0);
    const struct {
        app::PageSlot slot;
        int reads;
    } cases[] = {
        {app::PageSlot::SoftwareUpgrade, 1}, {app::PageSlot::Terminal, 1},
        {app::PageSlot::ExcelInterface, 1},  {app::PageSlot::UserVelocity, 1},
        {app::PageSlot::FileConverter, 0},   {app::PageSlot::FileConvertFile, 0},
    };
    for (const auto& c : cases) {
        reads = 0;
        EXPECT_NE(pages[c.slot](), nullptr);
        EXPECT_EQ(reads, c.reads) << static_cast<int>(c.slot);
    }
}
