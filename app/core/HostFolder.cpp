/*
 * Normalizes host folder paths against a start folder and derives the folder that data files go
 * in.
 */
#include "app/core/HostFolder.h"

#include "core/Ascii.h"

#include <string_view>

namespace app {

std::string AbsoluteHostFolder(const std::string& path, const std::string& startFolder) {
    if (path.empty())
        return path;
    const std::string full = path.front() == '/' || startFolder.empty() ? path : startFolder + "/" + path;
    const bool absolute = full.front() == '/';
    std::string result;
    // The loop runs while start is at most size so the text after the last slash is read too;
    // "a//./b/" gives the steps "a", "", ".", "b" and "", which builds "a/b". ".." steps are kept
    // as written, not resolved.
    for (std::size_t start = 0; start <= full.size();) {
        std::size_t slash = full.find('/', start);
        if (slash == std::string::npos)
            slash = full.size();
        const std::string_view step(full.data() + start, slash - start);
        if (!step.empty() && step != ".") {
            if (absolute || !result.empty())
                result += '/';
            result += step;
        }
        start = slash + 1;
    }
    // Only "." and empty steps leave nothing behind: "/./" gives "/" and "./" gives ".".
    if (result.empty())
        return absolute ? "/" : ".";
    return result;
}

std::string HostDataFolder(const std::string& hostFolder) {
    std::string folder = hostFolder;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    // "/home/u/Data/" loses its trailing slash, matches "/DATA" in any case, and is returned as
    // "/home/u/Data".
    if (ascii::EndsWithNoCase(folder, "/DATA"))
        return folder;
    return folder + "/data";
}

} // namespace app
