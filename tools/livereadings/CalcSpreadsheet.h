#pragma once
// The spreadsheet as LibreOffice Calc: a bridge process on python3-uno
// (/usr/bin/python3) started with its own user profile folder and a private
// pipe name, spoken to by lines on its standard input and output. The office
// and the bridge start with Start, or with the first application; no office,
// no uno module, a profile folder that is a symbolic link, an office that
// ends while it starts, or no start within the time limit make it fail, never
// hang. An office whose process runs is given the longer limit: a cold start
// on a busy machine is slow, not dead; so is its first document, which gets
// that limit too (a start that fails there ends the office it started, and
// says why). A bridge that is lost is started again by the next start.
#include "tools/livereadings/Spreadsheet.h"

#include <atomic>
#include <memory>
#include <string>

namespace tools::livereadings {

struct CalcOptions {
    std::string python = "/usr/bin/python3";
    std::string office = "/usr/lib/libreoffice/program/soffice";
    std::string profileFolder;       // the office's own user profile
    bool hidden = false;             // documents made with Hidden=True (tests)
    int startTimeoutMs = 60000;      // office start, once handed to an office running on the profile
    int liveStartTimeoutMs = 300000; // office start while the office's own process runs
    int callTimeoutMs = 30000;       // one request
};

class CalcBridge;

class CalcServer : public SpreadsheetServer {
  public:
    explicit CalcServer(CalcOptions options);
    ~CalcServer() override;
    std::unique_ptr<SpreadsheetApplication> CreateApplication() override;
    bool NeedsStart() override;
    bool Start() override;
    void CancelStart() override { *cancel_ = true; }
    StartFailure LastFailure() override;

  private:
    CalcOptions options_;
    std::shared_ptr<CalcBridge> bridge_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    StartFailure failure_;
};

} // namespace tools::livereadings
