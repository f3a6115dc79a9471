#pragma once
// The spreadsheet as LibreOffice Calc: a bridge process on python3-uno
// (/usr/bin/python3) started with its own user profile folder and a private
// pipe name, spoken to by lines on its standard input and output. The office
// and the bridge start with the first application; no office, no uno module,
// or no start within the time limit make CreateApplication fail, never hang.
#include "tools/excel/Spreadsheet.h"

#include <memory>
#include <string>

namespace tools::excel {

struct CalcOptions {
    std::string python = "/usr/bin/python3";
    std::string office = "/usr/lib/libreoffice/program/soffice";
    std::string profileFolder;  // the office's own user profile
    bool hidden = false;        // documents made with Hidden=True (tests)
    int startTimeoutMs = 60000; // office start
    int callTimeoutMs = 30000;  // one request
};

class CalcBridge;

class CalcServer : public SpreadsheetServer {
  public:
    explicit CalcServer(CalcOptions options);
    ~CalcServer() override;
    std::unique_ptr<SpreadsheetApplication> CreateApplication() override;

  private:
    CalcOptions options_;
    std::shared_ptr<CalcBridge> bridge_;
};

} // namespace tools::excel
