#pragma once
// The host folder as every user builds paths from it: the application's
// setting, the transfer page, file creation and its writers.
#include <string>

namespace app {

// The folder as an absolute path: a relative one is taken against
// startFolder (the start-up folder), so that a later change of the current
// directory cannot move it. "." steps and doubled or trailing "/" are dropped
// (the root stays "/"). An empty path stays empty; with an empty startFolder
// a relative path stays relative.
std::string AbsoluteHostFolder(const std::string& path, const std::string& startFolder);

// The folder data files are created in: the host folder itself when it ends
// in "/DATA" (any case; a trailing "/" does not count), else its "data"
// sub-folder. The host part keeps its case.
std::string HostDataFolder(const std::string& hostFolder);

// The one owner of the host folder's rule: every relative host folder (the
// setting, a folder typed on a page, the file writers' fallback) is taken
// against the one base, the start-up folder, whatever the current directory
// or the folder AppConfig.ini came from. The application keeps one; the
// program's root hands it to the pages that take host folders.
class HostFolders {
  public:
    HostFolders() = default;
    explicit HostFolders(std::string startFolder) : startFolder_(std::move(startFolder)) {}

    const std::string& StartFolder() const { return startFolder_; }
    // A host folder as stored or typed, as an absolute path (AbsoluteHostFolder).
    std::string Absolute(const std::string& path) const { return AbsoluteHostFolder(path, startFolder_); }
    // The folder data files of that host folder are created in (HostDataFolder).
    std::string DataFolder(const std::string& path) const { return HostDataFolder(Absolute(path)); }

  private:
    std::string startFolder_;
};

} // namespace app
