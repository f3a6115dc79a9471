/*
 * Splits a gauge file name into its base and kind, and checks that a caller's name stays in its
 * folder.
 */
#include "GageFiles.h"

#include "core/FileName.h"

namespace varnlink {

GageFileName SplitGageFileName(std::string_view name) {
    return {std::string(name.substr(0, name.find('.'))), commlib::core::GaugeFileKindOf(name)};
}

bool NameStaysInFolder(const char* name) {
    return name && platform::StaysInFolder(name);
}

} // namespace varnlink
