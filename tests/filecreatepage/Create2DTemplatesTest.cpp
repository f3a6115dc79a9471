// Every model row with each of its 2D types: the dialog filled through its
// controls creates exactly the writers' expected file in the data folder.
#include "DialogFills.h"

namespace createpage {
namespace {

using Create2DTemplates = CreateTemplateTest;

// Classic rows write GRID1.CSV through the classic fill. ZOD rows write the 2D and 2D + CUSTOM
// POINTS files, and 2D MANUAL for all but the magnetic row. The final check expects none of these
// files left in the data folder.
TEST_F(Create2DTemplates, EveryRowWithEach2DTypeWritesTheExpectedFile) {
    // The notes file lives under root, outside the data folder. Its path is typed into every
    // non-magnetic ZOD 2D dialog, and the magnetic row gets an empty path.
    const std::string notes = WriteNotesFile(root + "/TWO.TXT");
    Run([&](Window p) {
        for (const ModelRow& r : kClassicRows)
            Create(p, r.product, "2D", "2D", FillClassic2D, "GRID1.CSV",
                   Golden(std::string("classic_2d_") + r.tag + ".csv"));
        for (const ModelRow& r : kZodRows) {
            // The QLM tag marks the magnetic row. It gets no notes file and skips 2D MANUAL, which
            // its type list does not offer.
            const bool magnetic = std::string(r.tag) == "QLM";
            const std::string tag = r.tag;
            Create(
                p, r.product, "2D", "2D", [&](Window d) { FillZod2D(d, magnetic ? "" : notes); }, "TANK1.CSV",
                Golden("zod_2d_" + tag + ".csv"));
            Create(p, r.product, "2D + CUSTOM POINTS", "2D + CUSTOM POINTS", Fill2DCpt, "GRID2.CSV",
                   Golden("zod_2dcpt_" + tag + ".csv"));
            if (magnetic)
                continue;
            // The fake location-name dialog hands out answers front first. The first button press
            // gets three names for the 3 dimension-1 locations, and the second press gets two
            // names for the 2 dimension-2 locations, so the presses must come in this order.
            locationAnswers = {std::vector<std::string>{"P1", "P2", "P3"},
                               std::vector<std::string>{"A", "B"}};
            Create(
                p, r.product, "2D MANUAL", "2D MANUAL",
                [](Window d) {
                    d.Type(filecreate::IDC_EDIT_FILENAME, "PIPES");
                    d.Type(filecreate::IDC_EDIT_DIM1_LOCATIONS, "3");
                    d.Type(filecreate::IDC_EDIT_DIM2_LOCATIONS, "2");
                    d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1);
                    d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES2);
                    d.Choose(1112, "Dimension 2");
                },
                "PIPES.CSV", Golden("zod_2dmanual_" + tag + ".csv"));
        }
    });
    EXPECT_TRUE(DataFiles().empty());
}

// Only the fourth row is configured, and under display text rather than its key. The written file
// must still match that row's expected file, product code included.
TEST_F(Create2DTemplates, AClassicRowConfiguredUnderAnotherTextKeepsItsProductCode) {
    Configure({"", "", "", "My Precision Gage"});
    Run([&](Window p) {
        Create(p, "My Precision Gage", "2D", "2D", FillClassic2D, "GRID1.CSV",
               Golden("classic_2d_47-307.csv"));
    });
}

} // namespace
} // namespace createpage
