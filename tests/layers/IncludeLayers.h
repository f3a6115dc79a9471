// The layer rule checked on the sources: a folder includes only its own
// headers and those of the layers before it in the layer list; folders of one
// layer include none of each other.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

// Lowest first, each layer its folders. Folders not listed (tests, bench,
// programs) may include all.
inline const std::vector<std::vector<std::string>> kLayerOrder = {
    {"platform"},   {"resources"},
    {"nativefile"}, {"converter"},
    {"commlib"},    {"datafile"},
    {"app"},        {"widgets"},
    {"gaugelink"},  {"transfer", "dataview", "filecreate", "tools"}};

struct UpwardInclude {
    std::string file; // relative to the tree's top, with '/'
    int line = 0;
    std::string include; // the text between the quotes
    std::string target;  // the folder the include resolves into
};

// Every quoted #include of a layer's sources that resolves into a later layer,
// or into another folder of the same layer.
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root);

std::string Describe(const UpwardInclude& found);

} // namespace layers
