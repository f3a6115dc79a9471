#include "ConverterProgram.h"

#include <csignal>

int main(int argc, char** argv) {
    // Console lines into a file past the file size limit (ulimit -f) fail as
    // writes, as the output's writes do, instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    return converter::RunConverter(argc, argv);
}
