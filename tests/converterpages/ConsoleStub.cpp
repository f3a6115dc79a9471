// A stand-in for a converter program, told by its environment what to do:
//   QUORIX_STUB_OUTPUT  pieces separated by '|', each written on its own and
//                       read by the parent before the next ("\n" is a line
//                       feed; a piece beginning "2>" goes to standard error)
//   QUORIX_STUB_END     "exit:N" (the default is exit:0), "signal:N", or
//                       "hang" (waits to be killed)
//   QUORIX_STUB_RECORD  a file that receives the process id, one line per
//                       argument, and whether standard input was at its end
// A parent that leaves a piece unread for a minute ends the stub with exit
// code 4 and a line on standard error saying so.
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '|')
            pieces.emplace_back();
        else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
            pieces.back() += '\n', ++i;
        else
            pieces.back() += text[i];
    }
    if (pieces.size() == 1 && pieces[0].empty())
        pieces.clear();
    return pieces;
}

// The parent reads within milliseconds on a quiet machine.
constexpr auto kReadLimit = std::chrono::seconds(60);

// Waits until the reader has taken everything out of the pipe, so the next
// piece arrives as a chunk of its own; false after the limit.
bool WaitUntilRead(int fd, std::size_t piece) {
    const auto until = std::chrono::steady_clock::now() + kReadLimit;
    int waiting = 0;
    while (ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) {
        if (std::chrono::steady_clock::now() > until) {
            std::fprintf(stderr, "console stub: waited %lld s for the parent to read piece %zu\n",
                         static_cast<long long>(kReadLimit.count()), piece);
            return false;
        }
        usleep(1000);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::string record = Env("QUORIX_STUB_RECORD"); !record.empty()) {
        std::ofstream out(record, std::ios::trunc);
        out << getpid() << '\n';
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        char byte;
        out << (read(0, &byte, 1) == 0 ? "stdin at end" : "stdin open") << '\n';
    }
    const std::vector<std::string> pieces = Pieces(Env("QUORIX_STUB_OUTPUT"));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        int fd = 1;
        if (piece.rfind("2>", 0) == 0)
            fd = 2, piece.erase(0, 2);
        if (write(fd, piece.data(), piece.size()) < 0)
            return 3;
        if (i + 1 < pieces.size() && !WaitUntilRead(fd, i + 1))
            return 4;
    }
    const std::string end = Env("QUORIX_STUB_END");
    if (end.rfind("signal:", 0) == 0)
        raise(std::atoi(end.c_str() + 7));
    if (end == "hang")
        for (;;)
            pause();
    return end.rfind("exit:", 0) == 0 ? std::atoi(end.c_str() + 5) : 0;
}
