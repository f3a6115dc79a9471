#pragma once
// A run view that writes down what the run shows.
#include <string>
#include <vector>

#include "tools/convertershared/OutputJudge.h"

struct RecordingView : tools::convertershared::RunView {
    std::vector<int> progress;
    std::vector<std::string> statuses;
    std::vector<std::string> boxes;
    void ShowProgress(int position) override { progress.push_back(position); }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void ShowErrorBox(const std::string& text) override { boxes.push_back(text); }
};
