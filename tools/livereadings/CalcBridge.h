#pragma once
// The bridge process behind CalcServer and its line protocol: fields
// separated by TAB, with "\\", TAB and LF escaped inside a field.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tools::livereadings {

struct CalcOptions;

std::string EscapeField(const std::string& field);
std::string UnescapeField(const std::string& field);

class CalcBridge {
  public:
    // Starts the bridge and waits for the office; null on any failure, or
    // soon after cancel is set. What a start that failed had started (the
    // bridge, the launcher, the office) is ended.
    static std::shared_ptr<CalcBridge> Start(const CalcOptions& options, const std::string& script,
                                             std::shared_ptr<const std::atomic<bool>> cancel);
    ~CalcBridge();
    CalcBridge(const CalcBridge&) = delete;
    CalcBridge& operator=(const CalcBridge&) = delete;

    // The reply fields after "OK"; none after "ERR", a dead bridge, a lost
    // office ("LOST") or the call's time-out (the last two end the bridge).
    std::optional<std::vector<std::string>> Call(const std::vector<std::string>& fields);
    bool Alive() const { return pid_ > 0; }

  private:
    CalcBridge(pid_t pid, int toBridge, int fromBridge, int callTimeoutMs, bool hidden,
               std::shared_ptr<const std::atomic<bool>> cancel)
        : pid_(pid), to_(toBridge), from_(fromBridge), callTimeoutMs_(callTimeoutMs), hidden_(hidden),
          cancel_(std::move(cancel)) {}
    std::optional<std::string> ReadLine(int timeoutMs);
    // Ends the bridge; the office too unless it shows the user's documents.
    void Kill(bool withOffice);

    pid_t pid_;
    pid_t office_ = -1; // the office's session, which the bridge started
    int to_;
    int from_;
    int callTimeoutMs_;
    bool hidden_;
    bool ready_ = false;
    std::shared_ptr<const std::atomic<bool>> cancel_;
    std::string pending_;
};

} // namespace tools::livereadings
