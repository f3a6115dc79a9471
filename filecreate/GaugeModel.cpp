/*
 * Holds the fixed gauge model table and derives from it the product list, the file-type lists and
 * the model lookup the dialogs use. Row order matters: ProductListRows pairs the i-th configured
 * display name with the i-th table row, so reordering the rows changes which configured name maps
 * to which model. The file also prepares the folder that templates go into and makes it the
 * current directory.
 */
#include "filecreate/GaugeModel.h"

#include "app/core/HostFolder.h"
#include "core/Ascii.h"

#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace filecreate {

namespace {

// Row order must follow the order of the configured display names. The four classic rows are not
// fixed-name rows, so their dialogs get the configured text rather than modelName.
constexpr GaugeModel kModels[] = {
    {"Vevoz Ovevivodi Zadu", "Vevoz Ovevivodi Zadu", false, TemplateForm::Classic, "47-306", "v1.09A",
     TypeList::Classic},
    {"Monochrome Corrosion Gage", "Monochrome Corrosion Gage", false, TemplateForm::Classic, "47-305",
     "v1.09A", TypeList::Classic},
    {"Color Precision Gage", "Color Precision Gage", false, TemplateForm::Classic, "47-308", "v1.09A",
     TypeList::Classic},
    {"Monochrome Precision Gage", "Monochrome Precision Gage", false, TemplateForm::Classic, "47-307",
     "v1.09A", TypeList::Classic},
    {"ZENTA 9", "ZENTA 9", true, TemplateForm::Zod, "47-310", "V1.03", TypeList::Full},
    {"ZENTA 7", "ZENTA 7", true, TemplateForm::Zod, "47-311", "V1.03", TypeList::Full},
    {"ZENTA FD", "ZENTA FD", true, TemplateForm::Zod, "47-312", "V1.03", TypeList::Full},
    {"Magnetic Gage", "QLM", true, TemplateForm::Zod, "47-313", "V1.01", TypeList::Magnetic},
};

} // namespace

std::span<const GaugeModel> GaugeModels() {
    return kModels;
}

const GaugeModel* FindGaugeModel(std::string_view modelName) {
    // The first row whose name matches, ignoring case, wins.
    for (const auto& m : kModels)
        if (ascii::EqualsNoCase(m.modelName, modelName))
            return &m;
    return nullptr;
}

std::vector<ProductListRow> ProductListRows(std::span<const std::string> configuredNames) {
    std::vector<ProductListRow> rows;
    // Stops at the shorter of the table and the name list. An empty name skips its row without
    // shifting later ones: names {"A", "", "C"} give rows for table rows 0 and 2.
    for (std::size_t i = 0; i < std::size(kModels) && i < configuredNames.size(); ++i) {
        const std::string& text = configuredNames[i];
        if (text.empty())
            continue;
        // Fixed-name rows pass their table name, so a renamed display text still leads
        // FileTypesFor to the right list. Classic rows pass the text itself.
        rows.push_back({text, kModels[i].fixedModelName ? kModels[i].modelName : text, &kModels[i]});
    }
    return rows;
}

std::vector<std::string> FileTypesFor(std::string_view modelName) {
    const GaugeModel* m = FindGaugeModel(modelName);
    // An unknown name, or a row without a fixed name, falls to the classic list. For example, a
    // classic display text gives "LINEAR", "2D", "3D", "BOILER".
    const TypeList list = (m && m->fixedModelName) ? m->typeList : TypeList::Classic;
    switch (list) {
    case TypeList::Full:
        return {"LINEAR",    "LINEAR + CUSTOM POINTS",
                "2D",        "2D + CUSTOM POINTS",
                "3D",        "BOILER",
                "MANUAL",    "2D MANUAL",
                "3D MANUAL", "4D MANUAL",
                "NOTES"};
    case TypeList::Magnetic:
        return {"LINEAR", "LINEAR + CUSTOM POINTS", "2D", "2D + CUSTOM POINTS", "3D", "MANUAL"};
    case TypeList::Classic:
        break;
    }
    return {"LINEAR", "2D", "3D", "BOILER"};
}

std::string PrepareFileCreationFolder(const std::string& hostDirPath) {
    std::string folder = app::HostDataFolder(hostDirPath);
    struct stat st {};
    // Any stat failure, not only a missing folder, leads to the mkdir attempt. The 0777 mode is
    // narrowed by the process umask.
    if (stat(folder.c_str(), &st) != 0)
        (void)mkdir(folder.c_str(), 0777);
    (void)chdir(folder.c_str());
    return folder;
}

} // namespace filecreate
