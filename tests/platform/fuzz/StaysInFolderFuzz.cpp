// Arbitrary names as the gauge lists them or callers of the library give
// them (up to their first 0 byte), against the rule that keeps a file saved
// under such a name in its folder: no name it lets through leaves its folder
// or holds a control byte, and it lets through every name that is one plain
// path component without one.
#include "core/FileName.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string given = name.c_str(); // what a C caller's string holds
    const std::filesystem::path folder = "/folder";
    const std::filesystem::path joined = (folder / given).lexically_normal();
    const bool control = std::any_of(given.begin(), given.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    const bool oneComponent = !given.empty() && given.find_first_of("/\\") == std::string::npos &&
                              joined.parent_path() == folder && joined.filename() == given;
    if (platform::StaysInFolder(given) != (oneComponent && !control))
        std::abort();
    return 0;
}
