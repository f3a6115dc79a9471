// The report buttons below the host list, and a picture of the page with
// both lists filled.
#include "TransferPageFixture.h"

#include <QImage>

namespace fs = std::filesystem;

// Exports the marked host file, then imports the result back. The export writes G1.DAT next to
// G1.CSV, and its content must equal the reference G1.DAT byte for byte. The import first meets an
// existing G1.CSV. Answering IDNO leaves that file exactly as it was. Answering IDYES lets the
// import finish. In both directions the marked row is the source file, not the file that was
// produced.
TEST_F(TransferPageTest, ExportAndImportTheLegacyReportOfTheMarkedFile) {
    fs::copy_file(std::string(QUORIX_TRANSFER_TEST_DATA) + "/export/G1.CSV", host + "/G1.CSV");
    Run([&] {
        ClickByName(transfer::IDC_LIST_HOST_FILES, "G1.CSV");
        ASSERT_TRUE(Enabled(transfer::IDC_BTN_EXPORT));
        Press(transfer::IDC_BTN_EXPORT);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File export completed for file " + host + "/G1.DAT"});
        EXPECT_EQ(HostFile("G1.DAT"),
                  textfile::ReadAll(std::string(QUORIX_TRANSFER_TEST_DATA) + "/export/G1.DAT"));
        // The row stays marked; the report shows after the next listing.
        EXPECT_EQ(page->m_listHostFiles.GetNextItem(-1, LVNI_SELECTED),
                  RowOf(transfer::IDC_LIST_HOST_FILES, "G1.CSV"));
        // The new G1.DAT is not listed yet, so it has to be refreshed in before it can be clicked
        // for the import.
        EXPECT_EQ(RowOf(transfer::IDC_LIST_HOST_FILES, "G1.DAT"), -1);

        Press(transfer::IDC_BTN_HOST_DIR_REFRESH);
        ClickByName(transfer::IDC_LIST_HOST_FILES, "G1.DAT");
        ASSERT_TRUE(Enabled(transfer::IDC_BTN_IMPORT));
        // Cleared so that BoxTexts holds only the import's boxes, and the answer queued here is
        // the one the overwrite question gets.
        boxes.Clear();
        boxes.Answer(IDNO); // keep the data file
        const auto before = HostFile("G1.CSV");
        Press(transfer::IDC_BTN_IMPORT);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File already exists. Do you want to overwrite?"});
        EXPECT_EQ(HostFile("G1.CSV"), before);
        // The boxes are not cleared this time, so the overwrite question is still recorded ahead
        // of the completion box, which is why only back() is compared.
        boxes.Answer(IDYES);
        Press(transfer::IDC_BTN_IMPORT);
        EXPECT_EQ(BoxTexts().back(), "File import completed for file " + host + "/G1.CSV");
        EXPECT_EQ(page->m_listHostFiles.GetNextItem(-1, LVNI_SELECTED),
                  RowOf(transfer::IDC_LIST_HOST_FILES, "G1.DAT"));
    });
}

// Fills both lists with four rows each: four files in the gauge's /dev/datalog, and three copied
// files plus a bitmap on the host. It marks one row in each list, checks that the logo bitmap was
// loaded, and saves a picture of the whole window.
TEST_F(TransferPageTest, PictureOfThePageWithBothListsFilled) {
    app.m_strLogoBitmapPath = std::string(QUORIX_RESOURCES_DIR) + "/QuorixLogo.bmp";
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "GRID1.CSV", "2D", "x", "3/14/2026 9:30:00 AM");
    gauge.Files().Put("/dev/datalog", "BOILER7.CSV", "BOILER", "x", "2/28/2026 4:05:00 PM");
    gauge.Files().Put("/dev/datalog", "LINE3.CSV", "LINEAR", "x", "12/1/2025 11:00:00 AM");
    gauge.Files().Put("/dev/datalog", "SETUPS.CSV", "SETUP", "x", "1/9/2026 8:15:00 AM");
    fs::copy_file(std::string(QUORIX_TRANSFER_TEST_DATA) + "/export/G1.CSV", host + "/G1.CSV");
    fs::copy_file(std::string(QUORIX_TRANSFER_TEST_DATA) + "/export/T1.CSV", host + "/T1.CSV");
    fs::copy_file(std::string(QUORIX_TRANSFER_TEST_DATA) + "/export/G1.DAT", host + "/G1.DAT");
    WriteHostFile("SCREEN.BMP", gaugeemu::DefaultScreenBitmap());
    const std::string path = std::string(QUORIX_SCREENSHOT_DIR) + "/transfer-page.png";
    Run([&] {
        // Only the gauge list needs this button; the host list already shows the host folder's
        // four files.
        Press(transfer::IDC_BTN_GUAGE_DIR);
        ClickByName(transfer::IDC_LIST_GAUGE_FILES, "GRID1.CSV");
        ClickByName(transfer::IDC_LIST_HOST_FILES, "G1.CSV");
        ASSERT_EQ(Names(transfer::IDC_LIST_GAUGE_FILES).size(), 4u);
        ASSERT_EQ(Names(transfer::IDC_LIST_HOST_FILES).size(), 4u);
        EXPECT_TRUE(page->m_staticLogo.HasBitmap());
        QWidget* window = testing_ui::FindWindow("Transfer test");
        ASSERT_TRUE(window);
        ASSERT_TRUE(testing_ui::SaveScreenshot(window, "transfer-page.png"));
    });
    // The picture is read back from path, so the check relies on SaveScreenshot writing the bare
    // file name into QUORIX_SCREENSHOT_DIR; a null image means nothing readable was written there.
    const QImage picture(QString::fromStdString(path));
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 600);
}
