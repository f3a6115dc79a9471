#include "ConverterProgram.h"
#include "core/PartCleanup.h"
#include "core/StandardDescriptors.h"

#include <csignal>

int main(int argc, char** argv) {
    // Started with its console closed (converter ... <&- >&-), the run would
    // write its console lines into the output, which would take descriptor 1.
    if (!platform::OpenClosedStandardDescriptors())
        return 1;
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
