#pragma once
// Which file-type dialog the create-file page opens for a type row and a
// model, and the type word it hands over. A pair without a dialog opens
// nothing.
#include "filecreate/dialogs/FileTypeDialog.h"
#include "filecreate/dialogs/LocationNamesEditor.h"

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace filecreate {

// What the page hands every dialog beyond its model and type.
struct FileTypeDialogServices {
    // The time the writers stamp; empty: the system's local time.
    std::function<std::optional<std::tm>()> localTime;
    // The location-name dialog of the manual types; without it they open nothing.
    LocationNamesEditor locationNames;
};

// The dialog for the pair, with m_strProduct, m_strType and the services
// set; nullptr when the pair has none.
std::unique_ptr<CFileTypeDialog> MakeFileTypeDialog(std::string_view typeRow, const CString& modelName,
                                                    const filecreate::GaugeModel* productRow,
                                                    const FileTypeDialogServices& services);

} // namespace filecreate
