#pragma once
// A temporary host folder, a fixed clock for the time stamps, and the
// current directory put back after each test.
#include "filecreate/GaugeModel.h"
#include "filecreate/TemplateFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace filecreate::test {

namespace fs = std::filesystem;

// 7 March 2024, 9:05 in the evening.
inline std::tm FixedTime() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 21;
    t.tm_min = 5;
    return t;
}

class HostFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "filecreateXXXXXX").string();
        host_ = mkdtemp(tmpl.data());
        ctx_.hostDirPath = host_.string();
        ctx_.localTime = [] { return std::optional<std::tm>(FixedTime()); };
        ctx_.confirmOverwrite = [this](const std::string& path) {
            questions_.push_back(path);
            return answerYes_;
        };
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(host_);
    }
    fs::path DataFolder() const { return host_ / "data"; }
    // Every file left in the data folder, temporary ones included.
    std::vector<std::string> FilesInDataFolder() const {
        std::vector<std::string> names;
        if (fs::exists(DataFolder()))
            for (const auto& e : fs::directory_iterator(DataFolder()))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path previous_;
    fs::path host_;
    WriteContext ctx_;
    bool answerYes_ = true;
    std::vector<std::string> questions_;
};

inline const GaugeModel& Model(const char* name) {
    const GaugeModel* m = FindGaugeModel(name);
    if (!m)
        throw std::runtime_error(name);
    return *m;
}

} // namespace filecreate::test
