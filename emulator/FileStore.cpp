/*
 * Keeps the gauge's files in memory, as a map from folder path to a vector of files in first-put
 * order. Names are compared without regard to ASCII case, so putting an existing name replaces
 * that entry where it stands. LoadFromDisk fills the map from a directory tree and remembers its
 * root; Save then writes single files back under that root, and Clear forgets both the files and
 * the root. LoadFromDisk uses all three free helpers as it reads each file.
 */
#include "emulator/FileStore.h"

#include "core/Ascii.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace gaugeemu {

std::string FormatGaugeDate(int year, int month, int day, int hour, int minute, int second) {
    // Converts the 24-hour clock to 12-hour: hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1
    // PM. For example, (2020,1,2,10,0,0) gives "1/2/2020 10:00:00 AM".
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", month, day, year, h12, minute, second,
                  hour < 12 ? "AM" : "PM");
    return buf;
}

std::string TypeOfDataFile(std::string_view content) {
    const auto lines = textfile::SplitLines(content);
    // Only the first line starting with "Filename" is used, and it needs a following line; such a
    // header on the last line is skipped.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].starts_with("Filename"))
            continue;
        // Splits at every comma without trimming, so "a," gives "a" and "", and a cell " Type"
        // with a leading space never matches.
        auto cells = [](const std::string& line) {
            std::vector<std::string> out;
            std::size_t p = 0;
            while (p <= line.size()) {
                const std::size_t q = std::min(line.find(',', p), line.size());
                out.push_back(line.substr(p, q - p));
                p = q + 1;
            }
            return out;
        };
        const auto names = cells(lines[i]);
        const auto values = cells(lines[i + 1]);
        // Pairs header and value cells by column, so "Filename,Type" over "GRID1,2D" yields "2D";
        // a first header without Type yields empty, even if a later header has one.
        for (std::size_t c = 0; c < names.size() && c < values.size(); ++c)
            if (names[c] == "Type")
                return values[c];
        return {};
    }
    return {};
}

bool IsBinaryName(std::string_view name) {
    return ascii::EndsWithNoCase(name, ".BIN") || ascii::EndsWithNoCase(name, ".BMP") ||
           ascii::EndsWithNoCase(name, ".ZEN");
}

void FileStore::Put(const std::string& folder, StoredFile file) {
    // operator[] creates the folder on first use, and a replaced file keeps its old position in
    // the vector.
    auto& files = folders_[folder];
    for (auto& f : files) {
        if (ascii::EqualsNoCase(f.name, file.name)) {
            f = std::move(file);
            return;
        }
    }
    files.push_back(std::move(file));
}

void FileStore::Put(const std::string& folder, const std::string& name, const std::string& type,
                    const std::string& content, const std::string& modified) {
    Put(folder, StoredFile{name, type, modified, content, true});
}

bool FileStore::Remove(const std::string& folder, std::string_view name) {
    auto it = folders_.find(folder);
    if (it == folders_.end())
        return false;
    auto& files = it->second;
    const auto before = files.size();
    std::erase_if(files, [&](const StoredFile& f) { return ascii::EqualsNoCase(f.name, name); });
    return files.size() != before;
}

const StoredFile* FileStore::Find(const std::string& folder, std::string_view name) const {
    auto it = folders_.find(folder);
    if (it == folders_.end())
        return nullptr;
    for (const auto& f : it->second)
        if (ascii::EqualsNoCase(f.name, name))
            return &f;
    return nullptr;
}

const StoredFile* FileStore::FindByBase(const std::string& folder, std::string_view base) const {
    auto it = folders_.find(folder);
    if (it == folders_.end())
        return nullptr;
    for (const auto& f : it->second) {
        const std::string_view name = f.name;
        // A name without a dot is compared whole, because find returns npos and substr then takes
        // everything; "GRID1.CSV" matches base "grid1".
        if (ascii::EqualsNoCase(name.substr(0, name.find('.')), base))
            return &f;
    }
    return nullptr;
}

std::vector<StoredFile> FileStore::List(const std::string& folder) const {
    auto it = folders_.find(folder);
    return it == folders_.end() ? std::vector<StoredFile>{} : it->second;
}

std::vector<std::string> FileStore::Folders() const {
    std::vector<std::string> out;
    for (const auto& [name, files] : folders_)
        out.push_back(name);
    return out;
}

void FileStore::Clear() {
    folders_.clear();
    // Once the root is forgotten, Save writes nothing until the next LoadFromDisk.
    diskRoot_.clear();
}

namespace {

std::string DateOf(const fs::path& path) {
    std::error_code ec;
    const auto ftime = fs::last_write_time(path, ec);
    // If the time can't be read, the fallback date gives the same text as Put's default modified
    // argument.
    if (ec)
        return FormatGaugeDate(2020, 1, 2, 10, 0, 0);
    const auto sys = std::chrono::file_clock::to_sys(ftime);
    const std::time_t t = std::chrono::system_clock::to_time_t(sys);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FormatGaugeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

} // namespace

bool FileStore::LoadFromDisk(const std::string& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        return false;
    diskRoot_ = root;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() == 2 && it->is_regular_file(ec))
            files.push_back(it->path());
    }
    // Directory iteration order is unspecified, so sorting makes each folder's file order, and
    // with it List, repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const auto rel = fs::relative(path.parent_path(), root, ec);
        if (ec)
            continue;
        auto content = textfile::ReadAll(path.string());
        if (!content)
            continue;
        const std::string name = path.filename().string();
        // Binary names get an empty type, so raw bytes are never parsed as a header. The folder
        // key is "/" plus the relative path with '/' separators, e.g. "/dev/datalog".
        Put("/" + rel.generic_string(), StoredFile{name, IsBinaryName(name) ? "" : TypeOfDataFile(*content),
                                                   DateOf(path), *content, true});
    }
    return true;
}

bool FileStore::Save(const std::string& folder, const StoredFile& file) const {
    if (diskRoot_.empty())
        return true;
    // The gauge's own names never hold a folder part; refuse one that would leave the store.
    if (file.name.empty() || file.name.find('/') != std::string::npos || file.name == "." ||
        file.name == "..")
        return false;
    for (const auto& part : fs::path(folder))
        if (part == "..")
            return false;
    std::error_code ec;
    // relative_path drops the leading "/", so "/dev/datalog" joins as root/dev/datalog; joining an
    // absolute path with / would replace the root instead.
    const fs::path dir = fs::path(diskRoot_) / fs::path(folder).relative_path();
    fs::create_directories(dir, ec);
    return textfile::WriteFileAtomic((dir / file.name).string(), file.content);
}

} // namespace gaugeemu
