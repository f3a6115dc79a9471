#pragma once
// Inputs that hold more than any reader of the programs takes, and a memory
// limit to run a reader under, so that a reader that reads without bound
// fails (std::bad_alloc ends the process) rather than taking the machine's
// memory. The two inputs: a link to /proc/self/pagemap, a regular file whose
// size reads 0 and that yields bytes without end, and a sparse file of
// 8 GiB, which costs no disk.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>

namespace testsupport {

// The sanitizers map terabytes of shadow memory: no limit can be set there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kCanLimitMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kCanLimitMemory = false;
#else
inline constexpr bool kCanLimitMemory = true;
#endif
#else
inline constexpr bool kCanLimitMemory = true;
#endif

// Places the two inputs into folder under the given names (a stem gets ".CSV").
struct OversizedInputs {
    std::string endless, sparse;

    OversizedInputs(const std::filesystem::path& folder, const std::string& endlessName = "ENDLESS.CSV",
                    const std::string& sparseName = "SPARSE.CSV")
        : endless((folder / endlessName).string()), sparse((folder / sparseName).string()) {
        std::filesystem::create_symlink("/proc/self/pagemap", endless);
        std::ofstream{sparse};
        std::filesystem::resize_file(sparse, std::uintmax_t(8) << 30);
    }
};

// The private writable memory the process maps now (its data: heap, anonymous
// mappings, thread stacks), in bytes.
inline std::size_t DataInUse() {
    std::size_t kilobytes = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmData: %zu kB", &kilobytes) == 1)
                break;
        std::fclose(status);
    }
    return kilobytes * 1024;
}

// Holds the process's data to what is in use now plus headroom while it
// lives: an allocation past it fails (std::bad_alloc). Address space that is
// only reserved (a thread's malloc arena) costs nothing of it, so the window
// layer's threads still start.
class ScopedMemoryLimit {
  public:
    explicit ScopedMemoryLimit(std::size_t headroom) {
        ::getrlimit(RLIMIT_DATA, &before_);
        rlimit limited = before_;
        limited.rlim_cur = DataInUse() + headroom;
        ::setrlimit(RLIMIT_DATA, &limited);
    }
    ~ScopedMemoryLimit() { ::setrlimit(RLIMIT_DATA, &before_); }
    ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
    ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;

  private:
    rlimit before_{};
};

// Runs body in a child process held to headroom beyond the memory in use.
// Empty when body returned true; else how the child ended. An exception out
// of body ends the child there, as it would end the program, and not in the
// test's frame, which would go on in the child.
inline std::string RunUnderMemoryLimit(std::size_t headroom, const std::function<bool()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ScopedMemoryLimit limit(headroom);
        int code = 1;
        try {
            code = body() ? 0 : 1;
        } catch (const std::bad_alloc&) {
            code = 2;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return "no child process";
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
    case 0:
        return "";
    case 2:
        return "out of memory (std::bad_alloc)";
    case 3:
        return "an exception";
    default:
        return "a result other than the one expected";
    }
}

} // namespace testsupport
