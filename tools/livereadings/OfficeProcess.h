#pragma once
// The office a bridge started and what it leaves behind. It runs in a session
// of its own, led by the launcher the bridge started, and its command line
// names the private pipe, so that a launcher the bridge had no time to name
// (or still a copy of the bridge about to become one) is found as well, and
// with it what it started in its session (which may not name the pipe). The
// launcher may instead hand the pipe to an earlier office on the same
// profile. An office killed or crashed leaves its pipes' socket files and its
// temporary files (its TMPDIR, a folder of the page's profile): they are
// removed once no office runs on the profile (the one an earlier start left
// to the user may be using them).
#include <string>
#include <sys/types.h>
#include <vector>

namespace tools::livereadings {

class OfficeProcess {
  public:
    OfficeProcess(const std::string& pipe, std::string tempFolder);

    // The launcher as the bridge names it: its process, which leads the
    // office's session, and the argument that names the office's profile.
    void SetLauncher(pid_t session, std::string profileArgument);
    // A process of this office runs.
    bool Running();
    // Notes the socket files this office (or the one on its profile that
    // serves its pipe) listens on, while it runs.
    void NoteSockets();
    // Kills what runs of this office, also what it starts meanwhile, waits a
    // few seconds at most for it to go, then tidies up.
    void End();
    // Once nothing of this office runs (it may take up to waitMs to go):
    // removes what it left.
    void Tidy(int waitMs = 0);

  private:
    // Its processes; the sessions of its launchers are learned on the way
    // and forgotten once empty (an empty session's number may be reused).
    std::vector<pid_t> Processes();
    bool GoneWithin(int waitMs);

    std::string pipe_;            // the private pipe's name, on its command line
    std::string profileArgument_; // empty until the bridge names it
    std::string tempFolder_;
    std::vector<pid_t> sessions_; // those its launchers lead
    std::vector<std::string> sockets_;
};

} // namespace tools::livereadings
