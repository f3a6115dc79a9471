#pragma once
// The folders of a page bench that lists a host folder: a temporary folder
// of its own for the settings and data, its "data" sub-folder the host
// folder; removed, and the current directory put back, at the end.
#include "app/core/LumaqApp.h"
#include "core/Folders.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench {

struct BenchHostFolder {
    BenchHostFolder(app::CLumaqAppApp& app, const std::string& name)
        : root((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string()),
          host(root + "/data") {
        std::filesystem::create_directories(host);
        app.m_strSettingsFolder = root;
        app.m_strDataFolder = root;
        app.m_strHostDirPath = host;
    }
    ~BenchHostFolder() {
        platform::SetCurrentDirectory(oldCwd);
        std::filesystem::remove_all(root);
    }
    BenchHostFolder(const BenchHostFolder&) = delete;
    BenchHostFolder& operator=(const BenchHostFolder&) = delete;

    const std::string root;
    const std::string host;
    const std::string oldCwd = platform::CurrentDirectory();
};

} // namespace bench
