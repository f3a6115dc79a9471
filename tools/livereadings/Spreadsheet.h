#pragma once
// The spreadsheet the live-readings page writes into, as the page sees it:
// an application (one started instance), its workbooks, a workbook, the
// active sheet and single cells. Every call can fail: a null object, an empty
// optional or false. Row and column numbers are 1-based.
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// One cell's new content, by the cell's reference ("B12"); a fill goes only
// into an empty cell.
struct CellWrite {
    std::string reference;
    std::string text;
    bool fill = false;
};

// What the user does where the page writes, as the office showed it at one
// moment: whether the document's view shows the sheet, and the sheet's
// cursor cell; where an entry is under way (in the cell or in the formula bar),
// whose text its end puts into its cell; and what the watched cell holds.
struct UserView {
    enum class Entry { None, Here, Elsewhere }; // Elsewhere: another sheet, or another document of the office
    bool shown = false;
    std::pair<int, int> cursor; // row, column; where it is when the sheet is shown
    Entry entry = Entry::None;
    std::pair<int, int> entryCell; // Here: its row and column
    std::string content;           // the watched cell's formula or text; "" for none
    bool operator==(const UserView&) const = default;
};

// Writes planned on the user's view as the page last saw it (none: not yet
// seen), with the cell whose content that view holds.
struct WatchedWrite {
    std::optional<UserView> seen;
    std::optional<std::string> watch;
    std::vector<CellWrite> writes;
    std::optional<std::string>
        select; // the cursor put there, when the view shows the sheet and no entry is under way
    std::optional<std::string> next; // the cell whose content the view after the writes holds
};

// The writes were done in one moment of the office, the user's view still
// the one seen (the view after them, watching next); or nothing was done, as
// the view is another now (that one, watching the same cell).
struct WatchedOutcome {
    bool written = false;
    UserView view;
};

class SpreadsheetSheet {
  public:
    virtual ~SpreadsheetSheet() = default;
    // One cell by its reference ("B12").
    virtual std::unique_ptr<SpreadsheetRange> Range(const std::string& reference) = 0;
    // Empty when a call failed. Numeric text is stored as a number, as
    // PutValue2 stores it.
    virtual std::optional<WatchedOutcome> Write(const WatchedWrite& write) = 0;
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
    virtual bool PutVisible(bool visible) = 0;
    virtual std::optional<bool> Visible() = 0;
    virtual bool PutUserControl(bool user) = 0;
    virtual std::optional<int> WindowState() = 0;
};

// Why a start failed, for the page to tell.
struct StartFailure {
    enum class Kind {
        None,
        NoBridge,         // the bridge's program cannot be run (detail: the program)
        BridgeLost,       // the bridge ended or fell silent while the office started
        NoUno,            // the bridge's language has no office module
        NoOffice,         // no office program (detail: the program)
        OfficeEnded,      // the office ended while it started (detail: its exit code)
        TimedOut,         // the office did not open its pipe, or answer, in time (detail: the seconds)
        ProfileLink,      // the office's profile folder is a symbolic link (detail: the folder)
        Refused,          // the office answered a request with an error (detail: its reason)
        InUse,            // the office did not open a file another office holds (detail: its lock file)
        TooManyDocuments, // every slot of the page holds a document (detail: their number)
        Other,            // detail: what the bridge said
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
