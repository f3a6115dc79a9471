#include "core/TextFile.h"

#include "core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

namespace {

enum class Longer { Read, Refused };

// A large buffer in huge pages where the system grants them: far fewer page
// faults when its bytes are first written.
void AdviseHugePages(char* data, std::size_t size) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Up to maxBytes + 1 bytes of a regular file, so a caller can tell a longer file.
// Sized from the file's length, so a large file is read without regrowing; a
// file known to be longer is not read at all when it would be refused anyway.
std::optional<std::string> ReadUpTo(const std::string& path, std::size_t maxBytes, Longer longer,
                                    platform::AtLink atLink) {
    const int fd = platform::OpenRegularFile(path.c_str(), O_RDONLY, 0, atLink);
    if (fd < 0)
        return std::nullopt;
    std::string data;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        const auto size = static_cast<std::uintmax_t>(info.st_size);
        if (longer == Longer::Refused && size > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
        data.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)) + 1);
        AdviseHugePages(data.data(), data.capacity());
    }
    char buffer[65536];
    bool bad = false;
    while (data.size() <= maxBytes) {
        const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - data.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            bad = true;
        if (n <= 0)
            break;
        data.append(buffer, std::size_t(n));
    }
    ::close(fd);
    if (bad)
        return std::nullopt;
    return data;
}

} // namespace

std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes, platform::AtLink atLink) {
    auto data = ReadUpTo(path, maxBytes, Longer::Refused, atLink);
    if (data && data->size() > maxBytes)
        return std::nullopt;
    return data;
}

std::optional<std::string> ReadHead(const std::string& path, std::size_t maxBytes, platform::AtLink atLink) {
    auto data = ReadUpTo(path, maxBytes, Longer::Read, atLink);
    if (data && data->size() > maxBytes)
        data->resize(maxBytes);
    return data;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    lines.reserve(std::size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        std::size_t end = lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadLines(const std::string& path, platform::AtLink atLink) {
    auto data = ReadAll(path, kNoSizeLimit, atLink);
    if (!data)
        return std::nullopt;
    return SplitLines(*data);
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

AtomicWriter::AtomicWriter(std::string targetPath) : writer_(std::move(targetPath)) {}

bool AtomicWriter::Open() {
    return writer_.Open();
}

void AtomicWriter::Write(std::string_view bytes) {
    writer_.Append(bytes);
}

void AtomicWriter::WriteText(std::string_view text) {
    Write(ToCrLf(text));
}

void AtomicWriter::WriteLine(std::string_view line) {
    WriteText(line);
    Write("\r\n");
}

bool AtomicWriter::Commit() {
    return writer_.Commit();
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    AtomicWriter w(path);
    if (!w.Open())
        return false;
    w.Write(bytes);
    return w.Commit();
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text) {
    AtomicWriter w(path);
    if (!w.Open())
        return false;
    w.WriteText(text);
    return w.Commit();
}

} // namespace textfile
