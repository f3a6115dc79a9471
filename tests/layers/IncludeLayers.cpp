/*
 * Scans a source tree for quoted includes that break the layer order read from a list file.
 * FindUpwardIncludes walks each listed folder's .cpp, .h, .c and .hpp files in sorted order and
 * matches each quoted #include line. It resolves the include to the top folder it lands in with
 * ResolveFolder, then compares that folder's rank from RankOf against the including folder's rank.
 * Each finding keeps the root-relative path, line number, include text and target folder, and
 * Describe formats it as one line.
 */
#include "IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {
namespace {

// Position of the folder's layer in the layer list, or -1 for a folder outside it.
int RankOf(const LayerOrder& layers, const std::string& folder) {
    // The first layer holding the folder wins, so a folder listed twice takes its lower rank.
    auto it = std::find_if(layers.begin(), layers.end(), [&](const std::vector<std::string>& layer) {
        return std::find(layer.begin(), layer.end(), folder) != layer.end();
    });
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

std::vector<std::string> LayerFolders(const LayerOrder& layers) {
    std::vector<std::string> folders;
    for (const auto& layer : layers)
        folders.insert(folders.end(), layer.begin(), layer.end());
    return folders;
}

bool IsSource(const fs::path& path) {
    const auto ext = path.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".c" || ext == ".hpp";
}

// The top folder a quoted include lands in: beside the including file first,
// then from the top of the tree, then from each layer's own include root.
std::string ResolveFolder(const LayerOrder& layers, const fs::path& root, const fs::path& file,
                          const std::string& include) {
    // Order matters: the first existing file wins, so a header beside the including file shadows
    // one at the top or under a layer root.
    std::vector<fs::path> candidates = {file.parent_path() / include, root / include};
    for (const auto& layer : LayerFolders(layers))
        candidates.push_back(root / layer / include);
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec))
            continue;
        // Canonical paths on both sides resolve ".." and symlinks. A file outside the root then
        // starts with "..", and that stops the search with an empty target rather than trying
        // later candidates.
        const auto relative = fs::weakly_canonical(candidate).lexically_relative(fs::weakly_canonical(root));
        if (relative.empty() || *relative.begin() == "..")
            return {};
        return relative.begin()->string();
    }
    return {};
}

} // namespace

LayerOrder ReadLayerList(const fs::path& file) {
    LayerOrder layers;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("#"))
            continue;
        std::istringstream words(line);
        std::vector<std::string> folders;
        for (std::string folder; words >> folder;)
            folders.push_back(folder);
        // Blank lines give no words and add no layer.
        if (!folders.empty())
            layers.push_back(std::move(folders));
    }
    return layers;
}

std::vector<UpwardInclude> FindUpwardIncludes(const fs::path& root, const LayerOrder& layers) {
    // Angle includes never match, so they are never reported.
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<UpwardInclude> found;
    for (const auto& layer : LayerFolders(layers)) {
        const int rank = RankOf(layers, layer);
        const fs::path folder = root / layer;
        if (!fs::is_directory(folder))
            continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(entry.path());
        // Sorting fixes the report order independent of the directory iteration order.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file);
            std::string text;
            for (int lineNo = 1; std::getline(in, text); ++lineNo) {
                std::smatch match;
                if (!std::regex_search(text, match, includeLine))
                    continue;
                const std::string target = ResolveFolder(layers, root, file, match[1].str());
                const int targetRank = RankOf(layers, target);
                const bool sideways = targetRank == rank && target != layer;
                // With layers [core] [widgets converter] [tools], converter including a widgets
                // header has equal rank but another folder, so it is reported as sideways. Any
                // target with rank -1 and a name is reported too. An empty target (unresolved or
                // outside the tree) is not reported.
                if (targetRank > rank || sideways || (targetRank < 0 && !target.empty()))
                    found.push_back(
                        {file.lexically_relative(root).generic_string(), lineNo, match[1].str(), target});
            }
        }
    }
    return found;
}

std::string Describe(const UpwardInclude& found) {
    return found.file + ":" + std::to_string(found.line) + ": includes \"" + found.include + "\" from " +
           found.target + "/";
}

} // namespace layers
