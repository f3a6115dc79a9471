// Every model row with each of its linear, 3D and boiler types: the dialog
// filled through its controls creates exactly the writers' expected file.
#include "DialogFills.h"

namespace createpage {
namespace {

struct Row {
    const char* product;
    const char* tag; // of the expected file names
};

constexpr Row kClassicRows[] = {{"Vevoz Ovevivodi Zadu", "47-306"},
                                {"Monochrome Corrosion Gage", "47-305"},
                                {"Color Precision Gage", "47-308"},
                                {"Monochrome Precision Gage", "47-307"}};
constexpr Row kZodRows[] = {
    {"ZENTA 9", "ZENTA9"}, {"ZENTA 7", "ZENTA7"}, {"ZENTA FD", "ZENTAFD"}, {"Magnetic Gage", "QLM"}};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class CreateTemplates : public CreatePageTest {
  protected:
    void Create(Window p, const char* product, const char* type, const std::function<void(Window)>& fill,
                const std::string& fileName, const std::string& expected) {
        SCOPED_TRACE(std::string(product) + " / " + type);
        boxes.Clear();
        bool closed = false;
        ASSERT_TRUE(OpenType(p, product, type, type, [&](Window d) {
            fill(d);
            d.Press(IDOK);
            closed = !d.IsOpen();
        }));
        EXPECT_TRUE(closed);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Successfully created file  " + fileName}));
        EXPECT_EQ(DataFile(fileName), expected);
        fs::remove(data + "/" + fileName);
    }
};

TEST_F(CreateTemplates, EveryRowWithEachLinear3DAndBoilerTypeWritesTheExpectedFile) {
    Run([&](Window p) {
        for (const Row& r : kClassicRows) {
            const std::string tag = r.tag;
            Create(p, r.product, "LINEAR", FillClassicLinear, "TANK1.CSV",
                   Golden("classic_linear_" + tag + ".csv"));
            Create(p, r.product, "3D", FillClassic3D, "BOX3.CSV", Golden("classic_3d_" + tag + ".csv"));
            // The classic boiler's increment lists offer ROW, COL and ELEV.
            Create(p, r.product, "BOILER", FillClassicBoiler, "BOIL.CSV",
                   Replaced(Golden("classic_boiler_" + tag + ".csv"), ",TUBE,ELEV,", ",ROW,ELEV,"));
        }
        for (const Row& r : kZodRows) {
            const std::string tag = r.tag;
            Create(p, r.product, "LINEAR", FillZodLinear, "TANK1.CSV", Golden("zod_linear_" + tag + ".csv"));
            Create(p, r.product, "LINEAR + CUSTOM POINTS", FillZodLinearCpt, "PIPE RUN.CSV",
                   Golden("zod_linearcpt_" + tag + ".csv"));
            Create(p, r.product, "3D", FillZod3D, "VESSEL.CSV", Golden("zod_3d_" + tag + ".csv"));
            if (tag != "QLM")
                Create(p, r.product, "BOILER", FillZodBoiler, "BLR1.CSV",
                       Golden("zod_boiler_" + tag + ".csv"));
        }
    });
    EXPECT_TRUE(DataFiles().empty());
}

} // namespace
} // namespace createpage
