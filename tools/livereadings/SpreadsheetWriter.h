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
// that no grid is continued in another's document. A cell the user is typing
// into keeps their entry: the readings due there go into the next cell (the
// one below, to the right, the grid's next), and with Stay, where there is
// no other, they are not written and the user is told, once for the cell
// until readings go in again. The events run on the user-interface thread
// and only while the writer lives.
#include "tools/livereadings/ReadingPlacement.h"
#include "tools/livereadings/Spreadsheet.h"

#include <array>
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
        StartFailed,   // the office or the instance did not start (failure: why, when known)
        OpenFailed,    // the office could not open the file at path (failure: why, when known)
        NoWorkbook,    // readings came with no document to take them
        NewDocument,   // the document written into was closed: the readings go on in a new one
        OtherDocument, // the same, and they go on in another open document of the page
        NotWritten,    // readings were not written: the user is typing into the cell they were due in
    };
    Kind kind;
    StartFailure failure;
    std::string path;
    std::string cell; // NotWritten: its reference
};

struct WriterEvents {
    std::function<void(OfficeState)> onState;
    std::function<void(const WriterNotice&)> onNotice;
};

class SpreadsheetWriter {
  public:
    static constexpr std::size_t kBatch = 250; // readings in one request at most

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
    // Where the readings of a batch go.
    struct Placement {
        std::vector<CellWrite> writes;
        std::optional<std::string> next; // the cell selected after them
        GridCounters counters;           // after them: the grid's, or (row, column) the single-send cell
    };
    using Cell = std::pair<int, int>; // row, column

    void Queue(Job job);
    void Run();
    void Do(Job& job);

    // The writer's thread only.
    bool NewInstance(const std::optional<std::string>& path);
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
    void SelectDueCell();
    bool TryWrite(const std::vector<std::string>& values);
    // The readings from the grid's next cell, or from the cell (single
    // send), passing over the cell the user is typing into; single send has
    // none when only that cell would take them (Stay).
    Placement PlaceInGrid(const std::vector<std::string>& values, const std::optional<Cell>& typing) const;
    std::optional<Placement> PlaceFrom(Cell cell, const std::vector<std::string>& values,
                                       const std::optional<Cell>& typing) const;
    // Traced, and told once for the cell until readings go in again; the
    // readings are done with.
    bool TellNotWritten(std::size_t count, const std::string& cell);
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
    GridCounters counters_;                  // the grid's next cell and its heading numbers
    std::optional<std::pair<int, int>> due_; // the single-send cell selected after the last write
    bool noWorkbookTold_ = false;
    std::string typingTold_; // the cell whose readings the user was told are not written

    std::thread thread_; // last: it starts once the rest is ready
};

} // namespace tools::livereadings
