#include "tools/livereadings/CalcBridge.h"

#include "core/Folders.h"
#include "tools/livereadings/CalcSpreadsheet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace tools::livereadings {

std::string EscapeField(const std::string& field) {
    std::string out;
    for (char c : field) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string UnescapeField(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

namespace {

constexpr int kSliceMs = 100;
constexpr int kQuitWaitMs = 12000;  // a hidden office closes its documents and ends
constexpr int kOfficeGoneMs = 5000; // what is left of an office found gone ends
// The bridge gives up on the office itself; the margin covers its own start.
constexpr int kStartMarginMs = 10000;

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(UnescapeField(line.substr(start, tab - start)));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// A pipe name no other office on the machine uses.
std::string PrivatePipeName() {
    static std::atomic<int> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return "quorix_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(now % 1000000007);
}

// The office's TMPDIR: a folder of the page's own profile, so that what a
// killed office leaves is found (and removed) there.
std::string TempFolderOf(const CalcOptions& options) {
    return platform::JoinPath(options.profileFolder, "temp");
}

StartFailure FailureOf(const std::vector<std::string>& fields) {
    using Kind = StartFailure::Kind;
    const std::string why = fields.size() > 1 ? fields[1] : "";
    const std::string detail = fields.size() > 2 ? fields[2] : "";
    const Kind kind = why == "uno"       ? Kind::NoUno
                      : why == "office"  ? Kind::NoOffice
                      : why == "ended"   ? Kind::OfficeEnded
                      : why == "timeout" ? Kind::TimedOut
                                         : Kind::Other;
    return {kind, detail};
}

} // namespace

CalcBridge::CalcBridge(const CalcOptions& options, const std::string& pipe,
                       std::shared_ptr<const std::atomic<bool>> cancel)
    : office_(pipe, TempFolderOf(options)), callTimeoutMs_(options.callTimeoutMs),
      startTimeoutMs_(std::max({options.callTimeoutMs, options.startTimeoutMs, options.liveStartTimeoutMs})),
      hidden_(options.hidden), cancel_(std::move(cancel)) {}

CalcBridge::Started CalcBridge::Start(const CalcOptions& options, const std::string& script,
                                      std::shared_ptr<const std::atomic<bool>> cancel) {
    const std::string pipe = PrivatePipeName();
    std::shared_ptr<CalcBridge> bridge(new CalcBridge(options, pipe, std::move(cancel)));
    std::vector<std::string> args = {"-c",
                                     script,
                                     "--office",
                                     options.office,
                                     "--profile",
                                     options.profileFolder,
                                     "--pipe",
                                     pipe,
                                     "--temp",
                                     TempFolderOf(options),
                                     "--timeout",
                                     std::to_string(options.startTimeoutMs / 1000.0),
                                     "--live-timeout",
                                     std::to_string(options.liveStartTimeoutMs / 1000.0)};
    if (options.hidden)
        args.push_back("--hidden");
    // Its own process group, ended as one when it does not answer.
    platform::ChildProcess::Options spawn;
    spawn.inputPipe = true;
    spawn.errorsToParent = true;
    spawn.ownProcessGroup = true;
    if (bridge->process_.Start(options.python, args, spawn) != 0)
        return {nullptr, {StartFailure::Kind::NoBridge, options.python}};
    bridge->alive_ = true;
    const StartFailure failure =
        bridge->WaitForOffice(std::max(options.startTimeoutMs, options.liveStartTimeoutMs) + kStartMarginMs);
    if (failure.kind != StartFailure::Kind::None) {
        bridge->Kill(OfficeAfter::End);
        return {nullptr, failure};
    }
    bridge->ready_ = true;
    // What the office will leave when it dies, noted while it runs.
    bridge->office_.NoteSockets();
    return {bridge, {}};
}

StartFailure CalcBridge::WaitForOffice(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const auto line = left.count() > 0 ? ReadLine(int(left.count())) : std::nullopt;
        if (!line)
            return {StartFailure::Kind::BridgeLost, {}};
        const std::vector<std::string> fields = SplitFields(*line);
        if (TakeLauncher(fields))
            continue;
        if (fields.size() == 1 && fields[0] == "READY")
            return {};
        if (!fields.empty() && fields[0] == "FAIL")
            return FailureOf(fields);
        return {StartFailure::Kind::Other, *line};
    }
}

bool CalcBridge::TakeLauncher(const std::vector<std::string>& fields) {
    if (fields.size() != 3 || fields[0] != "OFFICE")
        return false;
    office_.SetLauncher(pid_t(std::atoi(fields[1].c_str())), fields[2]);
    return true;
}

void CalcBridge::TakeLauncherLeft() {
    for (std::string chunk; process_.ReadAvailable(4096, chunk) && !chunk.empty();)
        pending_ += chunk;
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
        TakeLauncher(SplitFields(pending_.substr(0, end)));
}

CalcBridge::~CalcBridge() {
    if (alive_) {
        // "quit" lets the bridge close its hidden documents and its empty new
        // ones, and the office once it shows the user nothing (else it stays
        // with the user); a bridge that takes too long is ended.
        process_.Write("quit\n");
        process_.CloseInput();
        alive_ = process_.WaitForEnd(kQuitWaitMs).kind == platform::ChildProcess::State::Running;
    }
    Kill(Unanswered());
}

CalcBridge::OfficeAfter CalcBridge::Unanswered() const {
    return hidden_ || !documents_ ? OfficeAfter::End : OfficeAfter::Stays;
}

void CalcBridge::Kill(OfficeAfter office) {
    // The bridge first: it starts nothing more. A start given up or failed
    // ends the office it may have started, also one whose launcher the
    // bridge named in a line not yet read, or had no time to name.
    process_.Kill();
    alive_ = false;
    if (!ready_)
        TakeLauncherLeft();
    if (office == OfficeAfter::End || !ready_)
        office_.End();
    else
        office_.Tidy(office == OfficeAfter::Gone ? kOfficeGoneMs : 0);
}

std::optional<std::string> CalcBridge::ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || *cancel_)
            return std::nullopt;
        // In slices, so that a cancelled start is heard soon.
        if (!process_.WaitForOutput(std::min(int(left.count()), kSliceMs)))
            continue;
        std::string chunk;
        if (!process_.ReadAvailable(4096, chunk) || chunk.empty()) {
            ended_ = true;
            return std::nullopt; // the bridge's end
        }
        pending_ += chunk;
    }
}

std::optional<std::vector<std::string>> CalcBridge::Call(const std::vector<std::string>& fields) {
    std::lock_guard lock(calls_);
    if (!alive_) {
        failure_ = {StartFailure::Kind::BridgeLost, {}};
        return std::nullopt;
    }
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + EscapeField(field);
    line += '\n';
    // A cold office makes its first document slowly, as it starts.
    const int timeoutMs = documents_ ? callTimeoutMs_ : startTimeoutMs_;
    const auto answer = process_.Write(line) ? ReadLine(timeoutMs) : std::nullopt;
    if (!answer) {
        failure_ = ended_ ? StartFailure{StartFailure::Kind::BridgeLost, {}}
                          : StartFailure{StartFailure::Kind::TimedOut, std::to_string(timeoutMs / 1000)};
        Kill(Unanswered());
        return std::nullopt;
    }
    std::vector<std::string> reply = SplitFields(*answer);
    if (!reply.empty() && reply[0] == "LOST") {
        // The office is gone and the bridge ends: the next start makes a new one.
        failure_ = {StartFailure::Kind::BridgeLost, {}};
        Kill(OfficeAfter::Gone);
        return std::nullopt;
    }
    if (reply.empty() || reply[0] != "OK") {
        const bool inUse = !reply.empty() && reply[0] == "INUSE";
        failure_ = {inUse ? StartFailure::Kind::InUse : StartFailure::Kind::Refused,
                    reply.size() > 1 ? reply[1] : *answer};
        return std::nullopt;
    }
    const std::string verb = fields.empty() ? std::string() : fields.front();
    documents_ = documents_ || verb == "add" || verb == "open" || verb == "attach";
    reply.erase(reply.begin());
    return reply;
}

} // namespace tools::livereadings
