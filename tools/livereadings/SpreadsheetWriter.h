#pragma once
// Where the live readings are written: the spreadsheet server, the instance
// slots the page started (ten at most) and the placement of the readings,
// all owned by a thread of the writer's own, so that no request to the
// office ever waits on the window's thread. The page queues what the user
// asked for (a new instance, the settings applied) and the readings; they
// are done in their order, the readings in batches.
//
// The office is in one of four states, and each reading and each failure is
// a transition:
//   NoOffice  no document to write into: a reading is dropped, told once
//   Starting  the office starts: readings wait
//   Ready     a document takes the readings
//   Lost      the office, or the bridge to it, went away: it is started
//             again and its documents attached again, and the readings that
//             waited (the one that found the loss first) go into the cells
//             they were due for; a start that fails is told once
// A start that fails while a document takes the readings (Open File of a
// file the office cannot open) leaves that document as it was and drops
// nothing. A document the user closed gives way, told once: in single send
// to the open document of another slot, at its selected cell, else to a new
// document; a grid always to a new document, with the grid's headings, so
// that no grid is continued in another's document. A start the ten slots
// leave no room for is told with that reason, and settings whose new
// document did not start are not applied.
//
// What the user types stays theirs. The readings are written by their
// cells' references, planned on the user's view as last seen and done only
// while it is still that one, in one moment of the office; the cursor moves
// to the next cell only while no entry is under way in the office (and the
// view shows the sheet), and once an entry that kept it ends. A cell the
// user holds (an entry under way in it, or, for the due cell, filled since
// it became due) takes no reading: single send passes it over to the next
// cell (below, to the right), and with Stay the readings are not written; a
// grid's reading is not written, and the next goes to its own point. Readings
// not written are traced and told once for the cell until readings go in
// again. The events run on the user-interface thread and only while the
// writer lives.
#include "tools/livereadings/ReadingPlacement.h"
#include "tools/livereadings/Spreadsheet.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tools::livereadings {

enum class OfficeState { NoOffice, Starting, Ready, Lost };

struct WriterNotice {
    enum class Kind {
        StartFailed,      // the office or the instance did not start (failure: why, when known)
        OpenFailed,       // the office could not open the file at path (failure: why, when known)
        NoWorkbook,       // readings came with no document to take them
        NewDocument,      // the document written into was closed: the readings go on in a new one
        OtherDocument,    // the same, and they go on in another open document of the page
        NotWritten,       // readings were not written: the user is typing into the cell they were due in
        NotWrittenFilled, // the same: the user filled the cell since it became due
        WrittenAgain,     // readings go in again after readings not written
    };
    Kind kind;
    StartFailure failure;
    std::string path;
    std::string cell;                         // NotWritten, NotWrittenFilled: its reference
    std::optional<PlacementSettings> inForce; // StartFailed of settings applied: those still in force
};

struct WriterEvents {
    std::function<void(OfficeState)> onState;
    std::function<void(const WriterNotice&)> onNotice;
};

class SpreadsheetWriter {
  public:
    static constexpr std::size_t kBatch = 250; // readings in one request at most
    // While an entry keeps the cursor from the next cell, the writer looks this often.
    static constexpr std::chrono::milliseconds kCursorLook{250};

    SpreadsheetWriter(std::shared_ptr<SpreadsheetServer> server, WriterEvents events);
    ~SpreadsheetWriter(); // Stop
    SpreadsheetWriter(const SpreadsheetWriter&) = delete;
    SpreadsheetWriter& operator=(const SpreadsheetWriter&) = delete;

    // Queued, each in its turn. A new instance in the next slot, with a new
    // document or the file at path.
    void StartInstance(std::optional<std::string> path);
    // The settings O&K applied: a change starts a new instance unless the
    // existing spreadsheet is used, and writes the grid's headings.
    void Apply(const PlacementSettings& settings);
    // Cell values, in the order the readings came.
    void Write(std::vector<std::string> values);
    // Ends the thread: a start or request under way gives up soon, what
    // waits is dropped, the instances are released.
    void Stop();

    // A start waits or runs.
    bool Starting() const;
    // Nothing waits and nothing runs.
    bool Idle() const;
    // The values queued and under way.
    std::size_t Pending() const;
    int InstanceCount() const;
    int CurrentInstance() const;

  private:
    static constexpr int kMaxInstances = 10;

    struct Instance {
        std::unique_ptr<SpreadsheetApplication> application;
        std::unique_ptr<SpreadsheetWorkbook> workbook;
        std::unique_ptr<SpreadsheetSheet> sheet;
        std::string identity;
    };
    enum class JobKind { Start, Apply, Write };
    struct Job {
        JobKind kind;
        std::optional<std::string> path;
        PlacementSettings settings;
        std::vector<std::string> values;
    };
    using Cell = std::pair<int, int>; // row, column
    // Readings that a cell the user holds keeps out.
    struct Held {
        std::string cell;
        bool filled = false; // else an entry is under way in it
        std::size_t count = 0;
    };
    // Where the readings of a batch go, planned on the user's view.
    struct Placement {
        std::vector<CellWrite> writes;
        std::size_t readings = 0;         // of the writes
        std::optional<std::string> watch; // the due cell, when the readings start there
        std::optional<std::string> next;  // the due cell after them, where the cursor goes
        GridCounters counters;            // the grid's, after them
        std::optional<Cell> due;          // single send's due cell after them
        std::vector<Held> held;
        std::vector<Held> passed; // cells single send passed over
    };
    void Queue(Job job);
    void Run();
    void Do(Job& job);

    // The writer's thread only.
    // applying: for settings applied, which hold only once it started.
    bool NewInstance(const std::optional<std::string>& path, bool applying = false);
    bool MakeInstance(Instance& instance, const std::optional<std::string>& path);
    bool EnsureServer();
    bool StartFailed(WriterNotice notice);
    StartFailure ServerFailure();
    void ApplySettings(const PlacementSettings& settings);
    void WriteValues(const std::vector<std::string>& values);
    // Runs the attempt; after a failure, the office restarted or the closed
    // document replaced, once, and the attempt again.
    bool WithRecovery(const std::function<bool()>& attempt);
    bool Restart();
    bool Recover();
    bool ReplaceCurrentDocument();
    bool TryWrite(const std::vector<std::string>& values);
    // Writes as planned on the user's view, looking again while it is
    // another than seen; the view after the writes.
    std::optional<UserView> WriteOnView(const std::function<Placement()>& plan, Placement& placement);
    void See(const UserView& view, const std::optional<std::string>& watch);
    void Commit(const Placement& placement, const UserView& after);
    // The page's cursor and due cell start again from what the user selects.
    void ForgetPlacement();
    // A view not seen yet (a new bridge, a new document): its cursor goes
    // to the due cell.
    void LookAgainKeepingTheDueCell();
    // The cursor an entry kept from the next cell goes there once it can.
    void MoveCursorOwed();
    // The readings from the grid's next cell, or from the single-send cell.
    Placement PlaceInGrid(const std::vector<std::string>& values) const;
    Placement PlaceFrom(const std::vector<std::string>& values) const;
    // Traced, and told once for the cell until readings go in again.
    void TellNotWritten(const Held& held);
    // The grid's headings: those of its columns (direction Column) or rows,
    // and with the grid's start the first line's number.
    bool TryWriteHeadings(bool gridStart);
    bool FindActive();
    std::optional<std::pair<int, int>> ActiveCell();
    Instance* Current();
    void ReleaseAll();
    void SetSlots(int count, int current);
    void SetState(OfficeState state);
    void Notify(WriterNotice notice);
    void TellNoWorkbook();
    void DropWaitingValues();

    std::shared_ptr<SpreadsheetServer> server_;
    WriterEvents events_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0); // the posted events check it
    const std::weak_ptr<int> aliveWatch_ = alive_;

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::size_t inFlight_ = 0; // values of the batch under way
    int startsWaiting_ = 0;    // start and apply jobs queued or under way
    bool busy_ = false;
    bool stop_ = false;
    OfficeState state_ = OfficeState::NoOffice;
    int count_ = -1; // the most recently started slot; -1 while none is in use
    int current_ = 0;

    // The writer's thread only.
    std::array<Instance, kMaxInstances> slots_;
    PlacementSettings applied_;
    GridCounters counters_; // the grid's next cell and its heading numbers
    // The user's view as last seen, and the cell whose content it holds.
    std::optional<UserView> view_;
    std::optional<std::string> viewWatch_;
    std::optional<Cell> due_;               // single send's next cell, on the sheet it writes
    std::optional<Cell> placed_;            // where the page last put the cursor
    bool owed_ = false;                     // an entry kept the cursor from the due cell
    std::optional<std::string> dueContent_; // what the due cell held when it became due
    bool noWorkbookTold_ = false;
    std::string notWrittenTold_; // the cell whose readings the user was told are not written, and why

    std::thread thread_; // last: it starts once the rest is ready
};

} // namespace tools::livereadings
