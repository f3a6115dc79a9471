#pragma once
// A temporary folder for the tests that write data-logger files and their
// outputs, and reading a file back whole.
#include <filesystem>
#include <string>

// A fresh temporary folder, removed at destruction.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Reads a whole file as bytes in a string.
std::string ReadWholeFile(const std::filesystem::path& path);
