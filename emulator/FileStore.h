#pragma once
// The gauge's files, by folder ("/dev/datalog", "/dev/export", "/dev/notes",
// "/dev/screenshots", "/sd/datalog", ...). Names are matched without regard to
// ASCII case, as the gauge's file system does. A store may mirror a folder on
// disk: it is loaded from there and uploads are written back.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gaugeemu {

struct StoredFile {
    std::string name;     // as listed, e.g. "GRID1.CSV"
    std::string type;     // the listing's Type word, e.g. "2D"; may be empty
    std::string modified; // the listing's date text, e.g. "1/2/2020 10:00:00 AM"
    std::string content;  // bytes as the gauge holds them (text without end mark)
    bool complete = true; // an upload that ended with its zero-length write
};

// The listing's date text "M/D/YYYY h:mm:ss AM".
std::string FormatGaugeDate(int year, int month, int day, int hour, int minute, int second);
// The Type cell of a data file's header (the "Type" column of the line that
// begins "Filename"); empty when the content has none.
std::string TypeOfDataFile(std::string_view content);
// True for the names the gauge sends as raw bytes without an end mark.
bool IsBinaryName(std::string_view name);

class FileStore {
  public:
    // Adds or replaces (same name, any case) a file of a folder.
    void Put(const std::string& folder, StoredFile file);
    void Put(const std::string& folder, const std::string& name, const std::string& type,
             const std::string& content, const std::string& modified = "1/2/2020 10:00:00 AM");
    bool Remove(const std::string& folder, std::string_view name);
    const StoredFile* Find(const std::string& folder, std::string_view name) const;
    // The first file whose name before its first "." is base (any case).
    const StoredFile* FindByBase(const std::string& folder, std::string_view base) const;
    // The files of a folder in the order they were first put.
    std::vector<StoredFile> List(const std::string& folder) const;
    std::vector<std::string> Folders() const;
    void Clear();

    // Loads root/<folder>/<file> for every folder below root two levels deep
    // (root/dev/datalog/A.CSV becomes "/dev/datalog" "A.CSV") and keeps root
    // as the place where Save writes. False when root is not a folder.
    bool LoadFromDisk(const std::string& root);
    // Writes one file to the disk mirror (nothing without one). False on error.
    bool Save(const std::string& folder, const StoredFile& file) const;

  private:
    std::map<std::string, std::vector<StoredFile>> folders_;
    std::string diskRoot_;
};

} // namespace gaugeemu
