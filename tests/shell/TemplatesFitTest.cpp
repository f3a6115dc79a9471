// Every shipped dialog template keeps its controls inside the dialog, so no
// button or field is cut off at the edge.
#include <gtest/gtest.h>

#include "ShippedTemplates.h"

TEST(ShippedTemplates, EveryControlLiesInsideItsDialog) {
    int templates = 0;
    for (const ShippedTemplate& shipped : ShippedTemplates()) {
        const std::string& name = shipped.name;
        ASSERT_TRUE(shipped.dialog) << name << ": " << shipped.error;
        const auto& dialog = shipped.dialog;
        ++templates;
        for (const ui::ControlTemplate& c : dialog->controls) {
            EXPECT_LE(c.x + c.cx, dialog->cx) << name << " control " << c.id << " \"" << c.text << "\"";
            // A combo box's height includes its dropped-down list.
            const int height = c.kind == ui::ControlKind::Combo ? 12 : c.cy;
            EXPECT_LE(c.y + height, dialog->cy) << name << " control " << c.id << " \"" << c.text << "\"";
        }
    }
    EXPECT_GT(templates, 0);
}
