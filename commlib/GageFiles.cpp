#include "GageFiles.h"

#include <cstdio>
#include <memory>

namespace varnlink {

GageFileName SplitGageFileName(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return {std::string(name), false};
    const std::string_view extension = name.substr(dot);
    // ".ZEN" is the gauge's binary data-logger file: the text rule would corrupt it.
    const bool binary = dot > 0 && (extension == ".BIN" || extension == ".bin" || extension == ".BMP" ||
                                    extension == ".bmp" || extension == ".ZEN" || extension == ".zen");
    return {std::string(name.substr(0, dot)), binary};
}

bool StaysInFolder(const char* name) {
    if (!name || !*name)
        return false;
    const std::string_view n(name);
    return n.find_first_of("/\\") == std::string_view::npos && n != "." && n != "..";
}

namespace {

std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool SaveGageFile(const std::string& folder, const std::string& name, const std::string& bytes, bool binary) {
    const std::string path = folder + "/" + name;
    const std::string temp = path + ".varnlink-part";
    const std::string content = binary ? bytes : WithCrLf(bytes);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
    if (!file)
        return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
    const bool closed = std::fclose(file.release()) == 0;
    if (written && closed && std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}

} // namespace varnlink
