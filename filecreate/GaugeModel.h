#pragma once
// The gauge models file creation knows: one row per model, in the order the
// product list shows them. Every difference between models that the writers
// need lives in this table.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace filecreate {

enum class TemplateForm { Classic, Zod };
enum class TypeList { Classic, Magnetic, Full };

struct GaugeModel {
    const char* configKey; // AppConfig.ini [CONFIG] key of the display name
    const char* modelName; // name matched by FindGaugeModel
    bool fixedModelName;   // the dialogs get modelName, not the configured text
    TemplateForm form;
    const char* productCode;
    const char* version;
    TypeList typeList;

    bool IsMagnetic() const { return typeList == TypeList::Magnetic; }
    // The three models whose templates carry notes ("ZENTA 9", "ZENTA 7", "ZENTA FD").
    bool IsFamily() const { return typeList == TypeList::Full; }
};

std::span<const GaugeModel> GaugeModels();

// The row whose model name equals the given one, ignoring case; nullptr when
// none does. The classic rows match their key text.
const GaugeModel* FindGaugeModel(std::string_view modelName);

// One row of the create-file page's product list.
struct ProductListRow {
    std::string displayText; // the configured text the list shows
    std::string modelName;   // handed to the dialogs as m_strProduct
    const GaugeModel* model; // the table row itself (the classic writers' product code)
};

// The product list: every model whose configured display name (one per table
// row, in table order, as AppConfig.ini gives them) is not empty.
std::vector<ProductListRow> ProductListRows(std::span<const std::string> configuredNames);

// The file types offered for a model name, in list order: the full list for
// the family names, the magnetic list for "QLM", the classic list otherwise.
std::vector<std::string> FileTypesFor(std::string_view modelName);

// The folder templates go into (app::HostDataFolder), created (one level)
// when missing and made the current directory; failures of either are left
// to the writers to meet.
std::string PrepareFileCreationFolder(const std::string& hostDirPath);

} // namespace filecreate
