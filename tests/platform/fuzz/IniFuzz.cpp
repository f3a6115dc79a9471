// Any bytes as an INI file: parsing, lookups, a key write and the language
// text decoding must never crash or read out of bounds.
#include "core/FormatText.h"
#include "core/Profile.h"
#include "core/TextEncoding.h"
#include "core/TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::IniFile ini(text);
    for (const char* section : {"CONFIG", "Language", "ENU", "S"})
        for (const char* key : {"GageName", "Supported", "Default", "K"}) {
            if (const auto value = ini.Find(section, key)) {
                const std::string utf8 = platform::ToUtf8(*value);
                (void)platform::CutToCharacters(utf8, 254);
                (void)FormatText(utf8, "RVK-27");
            }
            (void)platform::ProfileString(ini, section, key, "d", 50);
            (void)platform::ProfileInt(ini, section, key, 7);
        }

    // A name of our own for the file; it exists only during one input.
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/inifuzzXXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            std::abort();
        close(fd);
        return pattern;
    }();
    if (textfile::WriteFileAtomic(path, text)) {
        WritePrivateProfileString("CONFIG", "HostDirPath", "/data", path.c_str());
        if (GetPrivateProfileString("config", "hostdirpath", "", 512, path.c_str()) != "/data")
            std::abort();
    }
    unlink(path.c_str());
    return 0;
}
