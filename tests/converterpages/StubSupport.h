#pragma once
// Tells the console stub what to do for the runs made while it lives, and
// reads back what the stub wrote down.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

class StubScript {
  public:
    StubScript(const std::string& output, const std::string& end, const std::string& recordPath = "") {
        setenv("QUORIX_STUB_OUTPUT", output.c_str(), 1);
        setenv("QUORIX_STUB_END", end.c_str(), 1);
        setenv("QUORIX_STUB_RECORD", recordPath.c_str(), 1);
    }
    ~StubScript() {
        unsetenv("QUORIX_STUB_OUTPUT");
        unsetenv("QUORIX_STUB_END");
        unsetenv("QUORIX_STUB_RECORD");
    }
    StubScript(const StubScript&) = delete;
    StubScript& operator=(const StubScript&) = delete;
};

// The stub's record: its process id, then its arguments, then how it found
// standard input.
inline std::vector<std::string> RecordLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
