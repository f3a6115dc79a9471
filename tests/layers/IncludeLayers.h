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
using LayerOrder = std::vector<std::vector<std::string>>;

// The layer list of the tree (layers.txt): one layer a line, its folders
// apart by blanks, "#" lines and empty lines left out. Empty when the file
// cannot be read.
LayerOrder ReadLayerList(const std::filesystem::path& file);

struct UpwardInclude {
    std::string file; // relative to the tree's top, with '/'
    int line = 0;
    std::string include; // the text between the quotes
    std::string target;  // the folder the include resolves into
};

// Every quoted #include of a layer's sources that resolves into a later layer,
// or into another folder of the same layer.
std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root, const LayerOrder& layers);

std::string Describe(const UpwardInclude& found);

} // namespace layers
