#include "ConverterProgram.h"
#include "core/PartCleanup.h"

#include <csignal>

int main(int argc, char** argv) {
    // Console lines into a file past the file size limit (ulimit -f) fail as
    // writes, as the output's writes do, instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    // A console no longer read (converter ... v | head) fails the write as
    // EPIPE: the run fails as on a full disk and leaves no part of its output.
    std::signal(SIGPIPE, SIG_IGN);
    // Ended by Ctrl-C, SIGTERM or SIGHUP, the run leaves no part either.
    platform::RemovePartsOnEndingSignals();
    return converter::RunConverter(argc, argv);
}
