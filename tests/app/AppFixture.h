#pragma once
// A fresh application object over temporary folders: the program's folder
// (made the current directory) and a home folder, with the XDG variables
// cleared and a password database that names no home. Everything is put back
// at the end of the test.
#include "app/core/LumaqApp.h"
#include "core/Folders.h"
#include "core/TextFile.h"

#include "ScopedAccountHome.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

class AppFixture : public ::testing::Test {
  protected:
    AppFixture() {
        std::filesystem::create_directory(root.path / "app");
        std::filesystem::create_directory(root.path / "home");
        // As getcwd names them, links resolved.
        appFolder = std::filesystem::canonical(root.path / "app").string();
        home = std::filesystem::canonical(root.path / "home").string();
        oldCwd = platform::CurrentDirectory();
        for (const char* name : {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"})
            if (const char* v = std::getenv(name))
                oldEnv[name] = v;
        SetEnv("HOME", home.c_str());
        SetEnv("XDG_DOCUMENTS_DIR", nullptr);
        SetEnv("XDG_CONFIG_HOME", nullptr);
        platform::SetCurrentDirectory(appFolder);
    }
    ~AppFixture() override {
        platform::SetCurrentDirectory(oldCwd);
        for (const char* name : {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"}) {
            const auto it = oldEnv.find(name);
            SetEnv(name, it == oldEnv.end() ? nullptr : it->second.c_str());
        }
    }

    static void SetEnv(const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    }

    // A file in the program's folder.
    void WriteAppFile(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(textfile::WriteFileAtomic(appFolder + "/" + name, text));
    }
    std::string SettingsFolder() const { return home + "/.config/Quorix"; }
    std::string DataFolder() const { return home + "/Documents/Quorix/data"; }

    TempFolder root;
    ScopedAccountHome accountHome;
    std::string appFolder;
    std::string home;
    std::string oldCwd;
    std::map<std::string, std::string> oldEnv;
};
