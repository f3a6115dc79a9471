#pragma once
// The bridge process behind CalcServer and its line protocol: fields
// separated by TAB, with "\\", TAB and LF escaped inside a field.
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tools::excel {

struct CalcOptions;

std::string EscapeField(const std::string& field);
std::string UnescapeField(const std::string& field);

class CalcBridge {
  public:
    // Starts the bridge and waits for the office; null on any failure.
    static std::shared_ptr<CalcBridge> Start(const CalcOptions& options, const std::string& script);
    ~CalcBridge();
    CalcBridge(const CalcBridge&) = delete;
    CalcBridge& operator=(const CalcBridge&) = delete;

    // The reply fields after "OK"; none after "ERR", a dead bridge or the
    // call's time-out (which ends the bridge).
    std::optional<std::vector<std::string>> Call(const std::vector<std::string>& fields);
    bool Alive() const { return pid_ > 0; }

  private:
    CalcBridge(pid_t pid, int toBridge, int fromBridge, int callTimeoutMs)
        : pid_(pid), to_(toBridge), from_(fromBridge), callTimeoutMs_(callTimeoutMs) {}
    std::optional<std::string> ReadLine(int timeoutMs);
    void Kill();

    pid_t pid_;
    int to_;
    int from_;
    int callTimeoutMs_;
    std::string pending_;
};

} // namespace tools::excel
