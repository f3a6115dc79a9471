// Every model row with each of its linear, 3D and boiler types: the dialog
// filled through its controls creates exactly the writers' expected file.
#include "DialogFills.h"

namespace createpage {
namespace {

using CreateTemplates = CreateTemplateTest;

// Classic rows write LINEAR, 3D and BOILER files. ZOD rows write LINEAR, LINEAR + CUSTOM POINTS
// and 3D, plus BOILER for every tag but QLM, whose type list has no BOILER. Each result is checked
// against the expected file named from kind and row tag.
TEST_F(CreateTemplates, EveryRowWithEachLinear3DAndBoilerTypeWritesTheExpectedFile) {
    Run([&](Window p) {
        for (const ModelRow& r : kClassicRows) {
            const std::string tag = r.tag;
            Create(p, r.product, "LINEAR", "LINEAR", FillClassicLinear, "TANK1.CSV",
                   Golden("classic_linear_" + tag + ".csv"));
            Create(p, r.product, "3D", "3D", FillClassic3D, "BOX3.CSV", Golden("classic_3d_" + tag + ".csv"));
            Create(p, r.product, "BOILER", "BOILER", FillClassicBoiler, "BOIL.CSV",
                   Golden("classic_boiler_" + tag + ".csv"));
        }
        for (const ModelRow& r : kZodRows) {
            const std::string tag = r.tag;
            Create(p, r.product, "LINEAR", "LINEAR", FillZodLinear, "TANK1.CSV",
                   Golden("zod_linear_" + tag + ".csv"));
            Create(p, r.product, "LINEAR + CUSTOM POINTS", "LINEAR + CUSTOM POINTS", FillZodLinearCpt,
                   "PIPE RUN.CSV", Golden("zod_linearcpt_" + tag + ".csv"));
            Create(p, r.product, "3D", "3D", FillZod3D, "VESSEL.CSV", Golden("zod_3d_" + tag + ".csv"));
            if (tag != "QLM")
                Create(p, r.product, "BOILER", "BOILER", FillZodBoiler, "BLR1.CSV",
                       Golden("zod_boiler_" + tag + ".csv"));
        }
    });
    // Every created file was gone from the data folder by the end of the run.
    EXPECT_TRUE(DataFiles().empty());
}

} // namespace
} // namespace createpage
