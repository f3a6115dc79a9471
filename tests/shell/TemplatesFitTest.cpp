// Every shipped dialog template keeps its controls inside the dialog, so no
// button or field is cut off at the edge.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TextFile.h"
#include "ui/DialogTemplate.h"

TEST(ShippedTemplates, EveryControlLiesInsideItsDialog) {
    int templates = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUORIX_RESOURCES_DIR) + "/dialogs")) {
        if (entry.path().extension() != ".dlg")
            continue;
        const std::string name = entry.path().filename().string();
        std::string error;
        const auto dialog =
            ui::ParseDialogTemplate(textfile::ReadAll(entry.path().string()).value_or(""), &error);
        ASSERT_TRUE(dialog) << name << ": " << error;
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
