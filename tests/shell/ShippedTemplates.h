#pragma once
// The dialog templates the program ships, each with its file name.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/TextFile.h"
#include "ui/DialogTemplate.h"

struct ShippedTemplate {
    std::string name;
    std::optional<ui::DialogTemplate> dialog; // nullopt when it does not parse
    std::string error;
};

inline std::vector<ShippedTemplate> ShippedTemplates() {
    std::vector<ShippedTemplate> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUORIX_RESOURCES_DIR) + "/dialogs")) {
        if (entry.path().extension() != ".dlg")
            continue;
        ShippedTemplate t{entry.path().filename().string(), std::nullopt, {}};
        t.dialog = ui::ParseDialogTemplate(textfile::ReadAll(entry.path().string()).value_or(""), &t.error);
        found.push_back(std::move(t));
    }
    return found;
}
