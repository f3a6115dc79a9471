// Arbitrary names as callers of the library give them (up to their first 0
// byte), against the rule that keeps a file the library saves in the
// caller's folder: no name it lets through leaves its folder, and it lets
// through every name that is one plain path component.
#include "GageFiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string given = name.c_str(); // what a C caller's string holds
    const std::filesystem::path folder = "/folder";
    const std::filesystem::path joined = (folder / given).lexically_normal();
    const bool oneComponent = !given.empty() && given.find_first_of("/\\") == std::string::npos &&
                              joined.parent_path() == folder && joined.filename() == given;
    if (varnlink::StaysInFolder(given.c_str()) != oneComponent)
        std::abort();
    return 0;
}
