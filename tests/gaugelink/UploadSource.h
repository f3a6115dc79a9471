#pragma once
// A local file to upload, opened as the transfer page opens it (binary mode),
// removed again afterwards.
#include "core/RegularFile.h"
#include "core/TextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

struct UploadSource {
    std::string path =
        (std::filesystem::temp_directory_path() / ("upload-source-" + std::to_string(::getpid()) + ".csv"))
            .string();
    std::optional<platform::RegularFileReader> file;

    explicit UploadSource(const std::string& bytes) {
        EXPECT_TRUE(textfile::WriteFileAtomic(path, bytes));
        file.emplace(path.c_str());
    }
    ~UploadSource() { std::filesystem::remove(path); }
};
