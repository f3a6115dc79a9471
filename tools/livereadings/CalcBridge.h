#pragma once
// The bridge process behind CalcServer and its line protocol: fields
// separated by TAB, with "\\", TAB and LF escaped inside a field.
#include "core/ChildProcess.h"
#include "tools/livereadings/OfficeProcess.h"
#include "tools/livereadings/Spreadsheet.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tools::livereadings {

struct CalcOptions;

std::string EscapeField(const std::string& field);
std::string UnescapeField(const std::string& field);

class CalcBridge {
  public:
    struct Started {
        std::shared_ptr<CalcBridge> bridge; // null when the start failed
        StartFailure failure;
    };
    // Starts the bridge and waits for the office; fails on any error, or
    // soon after cancel is set. What a start that failed had started (the
    // bridge, the launcher, the office) is ended, with what it left.
    static Started Start(const CalcOptions& options, const std::string& script,
                         std::shared_ptr<const std::atomic<bool>> cancel);
    ~CalcBridge();
    CalcBridge(const CalcBridge&) = delete;
    CalcBridge& operator=(const CalcBridge&) = delete;

    // The reply fields after "OK"; none after "ERR" or "INUSE", a dead bridge, a lost
    // office ("LOST") or the call's time-out (the last two end the bridge).
    // Until the office has made or found its first document it is still
    // starting: a call then has the start's time limit. Calls of several
    // threads take their turns.
    std::optional<std::vector<std::string>> Call(const std::vector<std::string>& fields);
    bool Alive() const {
        std::lock_guard lock(calls_);
        return alive_;
    }
    // Why the last call that failed did.
    StartFailure LastFailure() const {
        std::lock_guard lock(calls_);
        return failure_;
    }

  private:
    CalcBridge(const CalcOptions& options, const std::string& pipe,
               std::shared_ptr<const std::atomic<bool>> cancel);
    // What becomes of the office when the bridge ends: it is ended, it
    // stays (it may show the user's documents), or it is gone (it leaves
    // nothing behind once it has ended).
    enum class OfficeAfter { End, Stays, Gone };

    StartFailure WaitForOffice(int timeoutMs);
    // The launcher the bridge named in the line, if it names one.
    bool TakeLauncher(const std::vector<std::string>& fields);
    // What the bridge wrote before it ended and was not read.
    void TakeLauncherLeft();
    std::optional<std::string> ReadLine(int timeoutMs);
    // A bridge that does not answer ends; its office too when hidden, or
    // when it holds no document yet (it is the start's own).
    OfficeAfter Unanswered() const;
    void Kill(OfficeAfter office);

    mutable std::mutex calls_;
    platform::ChildProcess process_;
    OfficeProcess office_;
    int callTimeoutMs_;
    int startTimeoutMs_; // the first document's calls
    bool hidden_;
    bool alive_ = false;
    bool ready_ = false;
    bool ended_ = false;     // the bridge's output came to its end
    bool documents_ = false; // the office made or found a document
    StartFailure failure_;
    std::shared_ptr<const std::atomic<bool>> cancel_;
    std::string pending_;
};

} // namespace tools::livereadings
