// The page: the product list from the configured rows without gaps, the
// type list of each model, which pairs open a dialog, and the cleared type
// selection after every run.
#include "DialogFills.h"

namespace createpage {
namespace {

// The type lists in combo order: four for classic rows, six for the magnetic row and eleven for
// the full family.
const std::vector<std::string> kClassicTypes = {"LINEAR", "2D", "3D", "BOILER"};
const std::vector<std::string> kMagneticTypes = {
    "LINEAR", "LINEAR + CUSTOM POINTS", "2D", "2D + CUSTOM POINTS", "3D", "MANUAL"};
const std::vector<std::string> kFullTypes = {"LINEAR",    "LINEAR + CUSTOM POINTS",
                                             "2D",        "2D + CUSTOM POINTS",
                                             "3D",        "BOILER",
                                             "MANUAL",    "2D MANUAL",
                                             "3D MANUAL", "4D MANUAL",
                                             "NOTES"};

TEST_F(CreatePageTest, ListsTheConfiguredRowsWithoutGapsAndTheTypesOfEachModel) {
    // Rows 0, 2, 3, 4 and 6 are left empty. The product combo lists only the three configured
    // texts, in table order and with no blank entries, and selects the first.
    Configure({"", "Monochrome Corrosion Gage", "", "", "", "ZENTA 7", "", "My Magnet"});
    Run([&](Window p) {
        EXPECT_EQ(p.Entries(filecreate::IDC_COMBO_PRODUCT),
                  (std::vector<std::string>{"Monochrome Corrosion Gage", "ZENTA 7", "My Magnet"}));
        EXPECT_EQ(p.Text(filecreate::IDC_COMBO_PRODUCT), "Monochrome Corrosion Gage");
        EXPECT_EQ(p.Entries(filecreate::IDC_COMBO_FILETYPE), kClassicTypes);
        // No type is selected at start, so nothing opens until a type is picked.
        EXPECT_EQ(p.Combo(filecreate::IDC_COMBO_FILETYPE)->currentIndex(), -1);
        p.Choose(filecreate::IDC_COMBO_PRODUCT, "ZENTA 7");
        EXPECT_EQ(p.Entries(filecreate::IDC_COMBO_FILETYPE), kFullTypes);
        // The magnetic row hands on "QLM" whatever text it shows.
        p.Choose(filecreate::IDC_COMBO_PRODUCT, "My Magnet");
        EXPECT_EQ(p.Entries(filecreate::IDC_COMBO_FILETYPE), kMagneticTypes);
        // Entry 2 of ProductRows is the third listed product, the row shown as "My Magnet".
        EXPECT_EQ(page->ProductRows()[2].modelName, "QLM");
        EXPECT_EQ(page->GetWindowText(), "File Create");
        EXPECT_EQ(p.Text(1078), "Select Product");
        EXPECT_EQ(p.Text(1082), "Type");
    });
    // The file-creation folder is made and made current when the page opens.
    EXPECT_TRUE(platform::IsDirectory(data));
}

// The only row's text differs from "ZENTA 7" just in letter case, yet it gets the full type list
// and the ZOD 2D dialog.
TEST_F(CreatePageTest, AClassicRowNamedAfterAFamilyModelIsThatModel) {
    Configure({"zenta 7"});
    Run([&](Window p) {
        EXPECT_EQ(p.Entries(filecreate::IDC_COMBO_FILETYPE), kFullTypes);
        bool opened = OpenType(p, "zenta 7", "2D", "2D", [](Window d) {
            // The ZOD dialog: it has the description fields.
            EXPECT_TRUE(d.Visible(filecreate::IDC_EDIT_DESCRIPTION));
        });
        EXPECT_TRUE(opened);
    });
}

// With every row empty, both combos stay empty. Calling both selection handlers directly must
// neither fill the type list nor open anything.
TEST_F(CreatePageTest, WithNoRowConfiguredBothListsStayEmpty) {
    Configure({});
    Run([&](Window p) {
        EXPECT_TRUE(p.Entries(filecreate::IDC_COMBO_PRODUCT).empty());
        EXPECT_TRUE(p.Entries(filecreate::IDC_COMBO_FILETYPE).empty());
        page->OnCbnSelchangeProduct();
        page->OnCbnSelchangeType();
        EXPECT_TRUE(p.Entries(filecreate::IDC_COMBO_FILETYPE).empty());
    });
}

// Each configured key is walked with every type it lists, using the page's real location-name
// dialog. Each pick must open a window that Cancel ends and that is gone afterward, with no
// message box. The type selection must fall back to -1 so the same type can be picked again.
TEST_F(CreatePageTest, EveryTypeOfEveryModelOpensADialogThatCancelCloses) {
    fakeLocationNames = false; // the page's own, as in the program
    Run([&](Window p) {
        for (const std::string& product : AllModelKeys()) {
            p.Choose(filecreate::IDC_COMBO_PRODUCT, product);
            for (const std::string& type : p.Entries(filecreate::IDC_COMBO_FILETYPE)) {
                SCOPED_TRACE(product + " / " + type);
                boxes.Clear();
                const TypeRun run = PickAndCancel(p, product, type);
                EXPECT_TRUE(run.opened);
                EXPECT_TRUE(run.cancelled);
                EXPECT_TRUE(run.closed);
                EXPECT_TRUE(boxes.Calls().empty());
                EXPECT_EQ(p.Combo(filecreate::IDC_COMBO_FILETYPE)->currentIndex(), -1);
            }
        }
    });
    EXPECT_TRUE(DataFiles().empty());
}

// Values typed in the first dialog, which OpenType closes with Cancel, must not carry over. The
// second opening shows an empty name and a column step of 1.
TEST_F(CreatePageTest, TheSameTypeAgainOpensAFreshDialog) {
    Run([&](Window p) {
        OpenType(p, "ZENTA 9", "2D", "2D", [](Window d) {
            d.Type(filecreate::IDC_EDIT_FILENAME, "first");
            d.Type(filecreate::IDC_EDIT_COL_STEP, "7");
        });
        EXPECT_EQ(p.Combo(filecreate::IDC_COMBO_FILETYPE)->currentIndex(), -1);
        OpenType(p, "ZENTA 9", "2D", "2D", [](Window d) {
            EXPECT_EQ(d.Text(filecreate::IDC_EDIT_FILENAME), "");
            EXPECT_EQ(d.Text(filecreate::IDC_EDIT_COL_STEP), "1");
        });
    });
}

// With no location-name service, the three manual grid types open no window, while plain MANUAL
// still opens its dialog.
TEST_F(CreatePageTest, WithoutALocationNameDialogTheManualGridTypesOpenNothing) {
    Run([&](Window p) {
        page->m_dialogServices.locationNames = nullptr;
        for (const char* type : {"2D MANUAL", "3D MANUAL", "4D MANUAL"})
            EXPECT_FALSE(PickAndCancel(p, "ZENTA 9", type).opened) << type;
        EXPECT_TRUE(PickAndCancel(p, "ZENTA 9", "MANUAL").opened);
    });
}

} // namespace
} // namespace createpage
