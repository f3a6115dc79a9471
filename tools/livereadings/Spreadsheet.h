#pragma once
// The spreadsheet the live-readings page writes into, as the page sees it:
// an application (one started instance), its workbooks, a workbook, the
// active sheet and single cells. Every call can fail: a null object, an empty
// optional or false. Row and column numbers are 1-based.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tools::livereadings {

// A cell's content: its text, and whether the cell holds a number.
struct CellValue {
    std::string text;
    bool number = false;
};

class SpreadsheetRange {
  public:
    virtual ~SpreadsheetRange() = default;
    virtual std::optional<int> Row() = 0;
    virtual std::optional<int> Column() = 0;
    // Numeric text is stored as a number (as typed input would be), other
    // text as text; "" empties the cell.
    virtual bool PutValue2(const std::string& text) = 0;
    // A number comes in its shortest decimal form.
    virtual std::optional<CellValue> GetValue2() = 0;
    virtual bool Select() = 0;
};

// One cell's new content, by the cell's reference ("B12").
struct CellWrite {
    std::string reference;
    std::string text;
};

// What became of the readings of PutValuesAndSelect: all went in
// (Written); none did, as the user is typing into the cell named, whose text
// the end of the entry would put in the reading's place (Typing); or all did,
// but the user began typing into the cell named as its reading went in, and
// the entry takes its place (Taken).
struct WriteOutcome {
    enum class Kind { Written, Typing, Taken };
    Kind kind = Kind::Written;
    std::string cell; // its reference ("A3")
};

class SpreadsheetSheet {
  public:
    virtual ~SpreadsheetSheet() = default;
    // One cell by its reference ("B12").
    virtual std::unique_ptr<SpreadsheetRange> Range(const std::string& reference) = 0;
    // Several cells in their order, as PutValue2 would; a server may take
    // them in one request.
    virtual bool PutValues(const std::vector<CellWrite>& writes) {
        for (const CellWrite& write : writes) {
            auto range = Range(write.reference);
            if (!range || !range->PutValue2(write.text))
                return false;
        }
        return true;
    }
    // The cells as PutValues writes them, then the cell next selected (none:
    // the selection stays); empty when a call failed. A server whose user
    // can be typing into a cell tells what became of the readings.
    virtual std::optional<WriteOutcome> PutValuesAndSelect(const std::vector<CellWrite>& writes,
                                                           const std::optional<std::string>& next) {
        if (!PutValues(writes))
            return std::nullopt;
        if (next) {
            auto range = Range(*next);
            if (!range || !range->Select())
                return std::nullopt;
        }
        return WriteOutcome{};
    }
};

class SpreadsheetWorkbook {
  public:
    virtual ~SpreadsheetWorkbook() = default;
    // The workbook's sheets can be reached.
    virtual bool Sheets() = 0;
    // What finds the document again once its server was started anew (its
    // office may have outlived the connection); empty when nothing does.
    virtual std::string Identity() { return {}; }
};

class SpreadsheetWorkbooks {
  public:
    virtual ~SpreadsheetWorkbooks() = default;
    virtual std::unique_ptr<SpreadsheetWorkbook> Add() = 0;
    virtual std::unique_ptr<SpreadsheetWorkbook> Open(const std::string& path) = 0;
    // The document with this identity, still open, made this application's
    // active one; null when it is gone.
    virtual std::unique_ptr<SpreadsheetWorkbook> Attach(const std::string&) { return nullptr; }
};

class SpreadsheetApplication {
  public:
    virtual ~SpreadsheetApplication() = default;
    virtual std::unique_ptr<SpreadsheetWorkbooks> Workbooks() = 0;
    virtual std::unique_ptr<SpreadsheetSheet> ActiveSheet() = 0;
    virtual std::unique_ptr<SpreadsheetRange> ActiveCell() = 0;
    virtual std::unique_ptr<SpreadsheetRange> Selection() = 0;
    virtual bool PutVisible(bool visible) = 0;
    virtual std::optional<bool> Visible() = 0;
    virtual bool PutUserControl(bool user) = 0;
    virtual std::optional<int> WindowState() = 0;
};

// Why a start failed, for the page to tell.
struct StartFailure {
    enum class Kind {
        None,
        NoBridge,    // the bridge's program cannot be run (detail: the program)
        BridgeLost,  // the bridge ended or fell silent while the office started
        NoUno,       // the bridge's language has no office module
        NoOffice,    // no office program (detail: the program)
        OfficeEnded, // the office ended while it started (detail: its exit code)
        TimedOut,    // the office did not open its pipe, or answer, in time (detail: the seconds)
        ProfileLink, // the office's profile folder is a symbolic link (detail: the folder)
        Refused,     // the office answered a request with an error (detail: its reason)
        InUse,       // the office did not open a file another office holds (detail: its lock file)
        Other,       // detail: what the bridge said
    };
    Kind kind = Kind::None;
    std::string detail;
};

// Starts applications; null when no spreadsheet server is available. A
// server that must start first (an office) says so. One thread at a time
// calls the server and what it made; CancelStart, from any thread, makes a
// start or a request under way give up soon.
class SpreadsheetServer {
  public:
    virtual ~SpreadsheetServer() = default;
    virtual std::unique_ptr<SpreadsheetApplication> CreateApplication() = 0;
    // True before the first start, and once the server has been lost.
    virtual bool NeedsStart() { return false; }
    virtual bool Start() { return true; }
    virtual void CancelStart() {}
    // Why the last start, or a request since, failed; Kind::None when it is
    // not known.
    virtual StartFailure LastFailure() { return {}; }
};

} // namespace tools::livereadings
