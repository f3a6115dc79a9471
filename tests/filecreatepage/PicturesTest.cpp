// Offscreen pictures of the page and of each dialog, in the build tree's
// screenshots folder, for a person to look at.
#include "DialogFills.h"
#include "filecreate/dialogs/AutoLabelerDlg.h"
#include "filecreate/dialogs/FileTypeManualGridZenta.h"
#include "filecreate/dialogs/FileTypeManualZenta.h"
#include "filecreate/dialogs/FileTypeNotes.h"
#include "filecreate/dialogs/LocationNamesDlg.h"

namespace createpage {
namespace {

// Saves the picture and then reads it back from the screenshot folder. It passes only if the file
// loads as an image wider than 200 pixels, so a missing or tiny capture fails.
bool Saved(QWidget* window, const std::string& name) {
    if (!testing_ui::SaveScreenshot(window, name))
        return false;
    const QImage picture(QString::fromStdString(std::string(QUORIX_SCREENSHOT_DIR) + "/" + name));
    return !picture.isNull() && picture.width() > 200;
}

TEST_F(CreatePageTest, PicturesOfThePageAndEveryDialog) {
    // The logo path is set before the page runs, so the page's logo control has a bitmap to show.
    app.m_strLogoBitmapPath = std::string(QUORIX_RESOURCES_DIR) + "/QuorixLogo.bmp";
    const std::string notes = root + "/NOTES.TXT";
    Run([&](Window p) {
        p.Choose(filecreate::IDC_COMBO_PRODUCT, "ZENTA 9");
        EXPECT_TRUE(page->m_stLogo.HasBitmap());
        EXPECT_TRUE(Saved(p.Widget()->window(), "filecreate-page.png"));
        // The result of OpenType is not checked here; only the saved pictures are.
        OpenType(p, "Vevoz Ovevivodi Zadu", "2D", "2D", [&](Window d) {
            FillClassic2D(d);
            EXPECT_TRUE(Saved(d.Widget(), "filecreate-2d-classic.png"));
        });
        OpenType(p, "ZENTA 9", "2D", "2D", [&](Window d) {
            FillZod2D(d, notes);
            EXPECT_TRUE(Saved(d.Widget(), "filecreate-2d.png"));
        });
        OpenType(p, "ZENTA 9", "2D + CUSTOM POINTS", "2D + CUSTOM POINTS", [&](Window d) {
            // The handler is registered before the Choose calls, so it is in place when the window
            // titled "Custom Point" appears. It fills two points, saves, and closes with OK.
            WhenOpen("Custom Point", [&](Window cp) {
                cp.Type(filecreate::IDC_EDIT_CUSTOM_POINT_0, "LEFT");
                // Offset 19 from the first point edit is the twentieth point edit.
                cp.Type(filecreate::IDC_EDIT_CUSTOM_POINT_0 + 19, "TOP SIDE");
                EXPECT_TRUE(Saved(cp.Widget(), "filecreate-custom-point.png"));
                cp.Press(IDOK);
            });
            d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "Manual");
            d.Choose(filecreate::IDC_COMBO_CUSTOM_POINT, "LCRB");
            EXPECT_TRUE(Saved(d.Widget(), "filecreate-2d-custom-points.png"));
        });
        // Each row names a product and type, the fill function that gives the dialog its values,
        // and the picture file to save.
        const struct {
            const char* product;
            const char* type;
            void (*fill)(Window);
            const char* picture;
        } others[] = {
            {"Vevoz Ovevivodi Zadu", "LINEAR", FillClassicLinear, "filecreate-linear-classic.png"},
            {"Vevoz Ovevivodi Zadu", "3D", FillClassic3D, "filecreate-3d-classic.png"},
            {"Vevoz Ovevivodi Zadu", "BOILER", FillClassicBoiler, "filecreate-boiler-classic.png"},
            {"ZENTA 9", "LINEAR", FillZodLinear, "filecreate-linear.png"},
            {"ZENTA 9", "LINEAR + CUSTOM POINTS", FillZodLinearCpt, "filecreate-linear-custom-points.png"},
            {"ZENTA 9", "3D", FillZod3D, "filecreate-3d.png"},
            {"ZENTA 9", "BOILER", FillZodBoiler, "filecreate-boiler.png"},
        };
        for (const auto& o : others)
            OpenType(p, o.product, o.type, o.type, [&](Window d) {
                o.fill(d);
                EXPECT_TRUE(Saved(d.Widget(), o.picture));
            });
        OpenType(p, "ZENTA 9", "2D MANUAL", "2D MANUAL", [&](Window d) {
            d.Type(filecreate::IDC_EDIT_FILENAME, "PIPES");
            EXPECT_TRUE(Saved(d.Widget(), "filecreate-2d-manual.png"));
        });
        OpenType(p, "ZENTA 9", "MANUAL", "MANUAL", [&](Window d) {
            d.Type(filecreate::IDC_EDIT_FILENAME, "IDS");
            d.Paste(filecreate::IDC_EDIT_MANUAL_IDS, "A1\nA2\nB7\nC-12\nD+4\nE5\nF6\nG7\nH8\nJ9\nK10");
            d.Type(filecreate::IDC_EDIT_DESCRIPTION, "BAY 4");
            d.Type(filecreate::IDC_EDIT_NOTES_FILE, notes);
            EXPECT_TRUE(Saved(d.Widget(), "filecreate-manual.png"));
        });
        for (const char* type : {"3D MANUAL", "4D MANUAL"})
            OpenType(p, "ZENTA 9", type, type, [&](Window d) {
                d.Type(filecreate::IDC_EDIT_FILENAME, "CUBE");
                d.Type(filecreate::IDC_EDIT_DIM1_LOCATIONS, "12");
                d.Type(filecreate::IDC_EDIT_DESCRIPTION, "NORTH TANK");
                // type[0] is '3' or '4', giving filecreate-3d-manual.png or
                // filecreate-4d-manual.png.
                EXPECT_TRUE(Saved(d.Widget(), std::string("filecreate-") + type[0] + "d-manual.png"));
            });
        OpenType(p, "ZENTA 9", "NOTES", "NOTES", [&](Window d) {
            d.Type(filecreate::IDC_EDIT_FILENAME, "SITE NOTES");
            d.Type(filecreate::IDC_EDIT_NOTE_A, "INLET");
            d.Type(filecreate::IDC_EDIT_NOTE_A + 7, "CORROSION UNDER INSULATION");
            d.Type(filecreate::IDC_EDIT_NOTE_A + 8, "WELD");
            d.Type(filecreate::IDC_EDIT_NOTE_A + 15, std::string(30, 'W'));
            EXPECT_TRUE(Saved(d.Widget(), "filecreate-notes.png"));
        });
    });
    filecreate::C4DAutoLabeler labeler;
    // End index and label size are set before DoModal, which the handler below sees in its shown
    // dialog.
    labeler.m_nEndIndex = 10;
    labeler.m_nMaxLabelSize = 8;
    // DoModal blocks until the dialog closes, so the handler must be registered first. It saves
    // the picture and then cancels.
    WhenOpen("Auto Labeler", [&](Window d) {
        d.Type(filecreate::IDC_EDIT_COMMON_PREFIX, "P-");
        d.Type(filecreate::IDC_EDIT_STARTING_VALUE, "A01");
        EXPECT_TRUE(Saved(d.Widget(), "filecreate-auto-labeler.png"));
        d.Press(IDCANCEL);
    });
    labeler.DoModal();

    filecreate::LocationNamesRequest request;
    request.locations = 30;
    // Thirty locations with twelve labels. The longest, "ROW-3-NORTH-END", has 15 characters,
    // within the size of 18.
    request.labelSize = request.maxLabelSize = 18;
    for (int i = 1; i <= 12; ++i)
        request.labels.push_back("ROW-" + std::to_string(i) + (i == 3 ? "-NORTH-END" : ""));
    // Registered before RunLocationNamesDialog for the same reason: the handler saves the picture
    // and cancels, which lets that call return.
    WhenOpen("Edit Location Names", [&](Window d) {
        EXPECT_TRUE(Saved(d.Widget(), "filecreate-location-names.png"));
        d.Press(IDCANCEL);
    });
    filecreate::RunLocationNamesDialog(request);
}

} // namespace
} // namespace createpage
