#include "GageFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/LineEnds.h"
#include "core/RegularFile.h"

namespace varnlink {

GageFileName SplitGageFileName(std::string_view name) {
    using commlib::core::ReplyKind;
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return {std::string(name)};
    const std::string_view extension = name.substr(dot);
    const auto is = [&](std::string_view upper, std::string_view lower) {
        return dot > 0 && (extension == upper || extension == lower);
    };
    // ".ZEN" is the gauge's binary data-logger file: the text rule would corrupt it.
    const ReplyKind kind = is(".BMP", ".bmp")   ? ReplyKind::Bitmap
                           : is(".ZEN", ".zen") ? ReplyKind::DataLoggerFile
                           : is(".BIN", ".bin") ? ReplyKind::Binary
                                                : ReplyKind::RawTextFile;
    return {std::string(name.substr(0, dot)), kind};
}

bool StaysInFolder(const char* name) {
    if (!name || !*name)
        return false;
    const std::string_view n(name);
    return n.find_first_of("/\\") == std::string_view::npos && n != "." && n != "..";
}

bool SaveGageFile(const std::string& folder, const std::string& name, const std::string& bytes, bool binary) {
    const std::string path = folder + "/" + name;
    // A temporary name of our own, created exclusively (a link or file planted
    // under it is never opened), renamed over the file only when whole.
    std::string temp = path + ".varnlink-partXXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const auto writeAll = [fd](const std::string& out) {
        return platform::WriteAll(fd, out.data(), out.size());
    };
    const bool written = ::fchmod(fd, 0666 & ~mask) == 0 &&
                         (binary ? writeAll(bytes) : writeAll(textfile::NormalizeToCrLf(bytes)));
    const bool closed = ::close(fd) == 0;
    if (written && closed && std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

} // namespace varnlink
