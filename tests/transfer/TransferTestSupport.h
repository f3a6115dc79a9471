/*
 * DataPath roots paths at QUORIX_TRANSFER_TEST_DATA. ReadBytes and WriteBytes use binary mode, so
 * CR LF ends pass through unchanged. TempFolder makes a unique folder when built and deletes it
 * with its contents when destroyed.
 */
#pragma once
// A temporary folder per test, and the fixture and golden files under data/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace transfer::test {

inline std::string DataPath(const std::string& relative) {
    return std::string(QUORIX_TRANSFER_TEST_DATA) + "/" + relative;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorix-transfer-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place. If it fails, path_ stays empty and the destructor
        // removes nothing.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        // Errors are ignored so the destructor never throws.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, so exactly one object owns and removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Copies data/<relative> into the folder under its own file name.
    void Copy(const std::string& relative) const {
        std::filesystem::copy_file(DataPath(relative),
                                   File(std::filesystem::path(relative).filename().string()));
    }

  private:
    std::string path_;
};

} // namespace transfer::test
