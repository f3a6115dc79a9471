// Pictures of the data view window, rendered offscreen into the build tree's
// screenshots folder: a thickness gauge's reading and a flaw detector's.
#include "DataViewFixture.h"

TEST_F(DataViewTest, PicturesOfAThicknessAndAFlawDetectorReading) {
    const std::pair<const char*, const char*> files[] = {
        {"thickness_echo.csv", "dataview-thickness.png"},
        {"flaw_echo.csv", "dataview-flaw.png"},
    };
    for (const auto& [file, picture] : files) {
        dataview::CDataViewDlg* v = Open(WindowFixture(file));
        ASSERT_NE(v, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(testing_ui::SaveScreenshot(v->GetSafeHwnd(), picture)) << picture;
    }
}
