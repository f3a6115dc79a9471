#include "GageFiles.h"

namespace varnlink {

GageFileName SplitGageFileName(std::string_view name) {
    return {std::string(name.substr(0, name.find('.'))), commlib::core::GaugeFileKindOf(name)};
}

bool StaysInFolder(const char* name) {
    if (!name || !*name)
        return false;
    const std::string_view n(name);
    return n.find_first_of("/\\") == std::string_view::npos && n != "." && n != "..";
}

} // namespace varnlink
