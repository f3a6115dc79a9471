/*
 * Writes the live readings into spreadsheet documents from a thread of the writer's own, so no
 * office request waits on the window's thread. The page's calls only queue jobs under lock_, and
 * Run takes them in order: Start and Apply jobs start an instance in the next of ten slots or
 * apply placement settings, and Write jobs carry readings, merged while queued and split into
 * batches of kBatch. Each batch is planned on the user's view as last seen (PlaceInGrid or
 * PlaceFrom), sent by WriteOnView, which looks again while the view differs, and recorded by
 * Commit. A failed attempt gets one Restart or Recover and one retry. State changes and notices
 * reach the page through the UI thread, and only while alive_ is held.
 */
#include "tools/livereadings/SpreadsheetWriter.h"

#include "app/core/TraceLog.h"
#include "tools/livereadings/CellReference.h"
#include "ui/UiThread.h"

#include <algorithm>
#include <utility>

namespace tools::livereadings {

// thread_ is the last member declared, so it is built last: server_, events_, the lock and the
// queue already exist when Run starts on it.
SpreadsheetWriter::SpreadsheetWriter(std::shared_ptr<SpreadsheetServer> server, WriterEvents events)
    : server_(std::move(server)), events_(std::move(events)), thread_([this] { Run(); }) {}

// Stop joins the thread before any member is destroyed, so Run never touches a destroyed slot; a
// Stop already called leaves the thread unjoinable and this one only sets the flags again.
SpreadsheetWriter::~SpreadsheetWriter() {
    Stop();
}

// ---- the page's side ----

void SpreadsheetWriter::StartInstance(std::optional<std::string> path) {
    // Start and Apply jobs go through Queue, which counts them in startsWaiting_, so Starting
    // answers true while they wait.
    Queue(Job{JobKind::Start, std::move(path), {}, {}});
}

void SpreadsheetWriter::Apply(const PlacementSettings& settings) {
    Queue(Job{JobKind::Apply, std::nullopt, settings, {}});
}

// Readings bypass Queue: they are not counted as starts, and readings queued behind a waiting
// Write job extend it rather than adding a job.
void SpreadsheetWriter::Write(std::vector<std::string> values) {
    if (values.empty())
        return;
    std::lock_guard lock(lock_);
    if (stop_)
        return;
    // Readings that follow readings join them: one batch.
    if (!jobs_.empty() && jobs_.back().kind == JobKind::Write) {
        // Merging only into the last job keeps the order: readings that came after a queued Start
        // or Apply wait for it in a job of their own.
        auto& waiting = jobs_.back().values;
        waiting.insert(waiting.end(), std::make_move_iterator(values.begin()),
                       std::make_move_iterator(values.end()));
    } else {
        jobs_.push_back(Job{JobKind::Write, std::nullopt, {}, std::move(values)});
    }
    wake_.notify_one();
}

// Once Stop has run, the job is dropped, so nothing is queued for a thread that has ended.
void SpreadsheetWriter::Queue(Job job) {
    std::lock_guard lock(lock_);
    if (stop_)
        return;
    ++startsWaiting_;
    jobs_.push_back(std::move(job));
    wake_.notify_one();
}

// Clearing the queue under the lock makes Run's next wake see stop_ with nothing to take.
// CancelStart is needed because a start or request may be under way in Do, where Run holds no lock
// and sees no flag until it returns.
void SpreadsheetWriter::Stop() {
    {
        std::lock_guard lock(lock_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (server_)
        server_->CancelStart();
    if (thread_.joinable())
        thread_.join();
    // Resetting alive_ expires aliveWatch_, so events already posted to the UI thread find it
    // empty and do not call back.
    alive_.reset();
}

// Also true while a Restart during a Write has set Starting through EnsureServer.
bool SpreadsheetWriter::Starting() const {
    std::lock_guard lock(lock_);
    return state_ == OfficeState::Starting || startsWaiting_ > 0;
}

// busy_ covers both a job in Do and a cursor look between jobs, so Idle is false during either.
bool SpreadsheetWriter::Idle() const {
    std::lock_guard lock(lock_);
    return jobs_.empty() && !busy_;
}

// The batch under way counts through inFlight_, the rest of a split batch through its job at the
// queue's front: 600 readings in one Write give 250 in flight and 350 queued.
std::size_t SpreadsheetWriter::Pending() const {
    std::lock_guard lock(lock_);
    std::size_t pending = inFlight_;
    for (const Job& job : jobs_)
        pending += job.values.size();
    return pending;
}

// count_ is the highest slot in use, -1 with none, so this is 0 before any start and 10 with every
// slot used.
int SpreadsheetWriter::InstanceCount() const {
    std::lock_guard lock(lock_);
    return count_ + 1;
}

int SpreadsheetWriter::CurrentInstance() const {
    std::lock_guard lock(lock_);
    return current_;
}

// ---- the writer's thread ----

void SpreadsheetWriter::Run() {
    // The lock is held except while Do or MoveCursorOwed runs, so the page's calls only ever wait
    // for queue bookkeeping.
    std::unique_lock lock(lock_);
    for (;;) {
        const auto woken = [&] { return stop_ || !jobs_.empty(); };
        // With a cursor owed, the wait is bounded by kCursorLook. wait_for returns false only when
        // it timed out with no job and no stop, and the cursor is then moved to the due cell
        // before waiting again.
        if (!owed_) {
            wake_.wait(lock, woken);
        } else if (!wake_.wait_for(lock, kCursorLook, woken)) {
            busy_ = true;
            lock.unlock();
            MoveCursorOwed();
            lock.lock();
            busy_ = false;
            continue;
        }
        if (stop_)
            break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // A batch holds kBatch readings at most: of 600, the first 250 are done now and the other
        // 350 go back to the front as a Write job, ahead of anything queued after them.
        if (job.kind == JobKind::Write && job.values.size() > kBatch) {
            // The rest waits at the front, for the next batch.
            Job rest{JobKind::Write, std::nullopt, {}, {}};
            rest.values.assign(std::make_move_iterator(job.values.begin() + kBatch),
                               std::make_move_iterator(job.values.end()));
            job.values.resize(kBatch);
            jobs_.push_front(std::move(rest));
        }
        busy_ = true;
        inFlight_ = job.values.size();
        lock.unlock();
        Do(job);
        lock.lock();
        busy_ = false;
        inFlight_ = 0;
        // Only Start and Apply jobs were counted by Queue, so only they give the count back.
        if (job.kind != JobKind::Write)
            --startsWaiting_;
    }
    // Releasing here destroys every office object on the thread that made it.
    lock.unlock();
    ReleaseAll();
}

void SpreadsheetWriter::Do(Job& job) {
    switch (job.kind) {
    case JobKind::Start:
        NewInstance(job.path);
        break;
    case JobKind::Apply:
        ApplySettings(job.settings);
        break;
    case JobKind::Write:
        WriteValues(job.values);
        break;
    }
}

// Only a change is posted; the callback is copied into the task, and the weak alive check decides
// whether it still runs.
void SpreadsheetWriter::SetState(OfficeState state) {
    {
        std::lock_guard lock(lock_);
        if (state_ == state)
            return;
        state_ = state;
    }
    if (events_.onState)
        ui::PostToUiThread([alive = aliveWatch_, onState = events_.onState, state] {
            if (alive.lock())
                onState(state);
        });
}

// Every notice is posted; telling a thing once is left to the callers, such as TellNoWorkbook and
// TellNotWritten.
void SpreadsheetWriter::Notify(WriterNotice notice) {
    if (events_.onNotice)
        ui::PostToUiThread([alive = aliveWatch_, onNotice = events_.onNotice, notice = std::move(notice)] {
            if (alive.lock())
                onNotice(notice);
        });
}

void SpreadsheetWriter::TellNoWorkbook() {
    // Told once until a new instance or a document found again resets noWorkbookTold_; each
    // reading without a document is dropped either way.
    if (!std::exchange(noWorkbookTold_, true))
        Notify({WriterNotice::Kind::NoWorkbook, {}, {}, {}, {}});
}

// Only queued Write jobs go; a Start or Apply waiting among them stays, and the batch under way is
// not counted.
void SpreadsheetWriter::DropWaitingValues() {
    std::size_t dropped = 0;
    {
        std::lock_guard lock(lock_);
        for (auto job = jobs_.begin(); job != jobs_.end();) {
            if (job->kind != JobKind::Write) {
                ++job;
                continue;
            }
            dropped += job->values.size();
            job = jobs_.erase(job);
        }
    }
    if (dropped > 0)
        app::AppendTraceLine("Live readings: " + std::to_string(dropped) +
                             " reading(s) dropped, no spreadsheet started\n");
}

// Under lock_ because InstanceCount and CurrentInstance read these from the page's thread; the
// slots themselves stay the writer thread's own.
void SpreadsheetWriter::SetSlots(int count, int current) {
    std::lock_guard lock(lock_);
    count_ = count;
    current_ = current;
}

// Null when the current slot holds no application, as after ReleaseAll or when a Restart could not
// attach that slot's document again.
SpreadsheetWriter::Instance* SpreadsheetWriter::Current() {
    if (current_ < 0 || current_ >= kMaxInstances || !slots_[current_].application)
        return nullptr;
    return &slots_[current_];
}

// Destroying each Instance drops its application, workbook and sheet objects; SetSlots(-1, 0)
// makes the next start use slot 0.
void SpreadsheetWriter::ReleaseAll() {
    for (Instance& instance : slots_)
        instance = Instance{};
    SetSlots(-1, 0);
}

// ---- instances ----

StartFailure SpreadsheetWriter::ServerFailure() {
    // Without a server there is no failure to report: Kind::None, meaning not known.
    return server_ ? server_->LastFailure() : StartFailure{};
}

// Always returns false, so each failing path can return its result directly.
bool SpreadsheetWriter::StartFailed(WriterNotice notice) {
    Notify(std::move(notice));
    // The document in use takes the readings on, as before (a reading that
    // finds the bridge gone with the failure starts it again).
    if (Current()) {
        SetState(OfficeState::Ready);
        return false;
    }
    // The readings that waited for this start are covered by its message.
    DropWaitingValues();
    SetState(OfficeState::NoOffice);
    return false;
}

// Starting is posted only when the server has to start; a server already up is used as it is.
bool SpreadsheetWriter::EnsureServer() {
    if (!server_->NeedsStart())
        return true;
    SetState(OfficeState::Starting);
    return server_->Start();
}

// Each step needs the one before: the application, its workbooks, the new or opened workbook with
// reachable sheets, then the active sheet, shown and handed to the user. On any failure the caller
// discards the partly filled instance. The identity is kept for Restart, which finds the document
// by it.
bool SpreadsheetWriter::MakeInstance(Instance& instance, const std::optional<std::string>& path) {
    instance.application = server_->CreateApplication();
    if (!instance.application)
        return false;
    auto workbooks = instance.application->Workbooks();
    if (!workbooks)
        return false;
    instance.workbook = path ? workbooks->Open(*path) : workbooks->Add();
    if (!instance.workbook || !instance.workbook->Sheets())
        return false;
    instance.identity = instance.workbook->Identity();
    instance.sheet = instance.application->ActiveSheet();
    return instance.sheet && instance.application->PutVisible(true) &&
           instance.application->PutUserControl(true);
}

// The new slot is count_ + 1, never a freed one below it: with slots 0 to 9 used, slot 10 is
// refused with TooManyDocuments and detail 10.
bool SpreadsheetWriter::NewInstance(const std::optional<std::string>& path, bool applying) {
    // Settings whose new document did not start are not applied: the page
    // hears which hold.
    const auto failed = [&](WriterNotice notice) {
        // applied_ still holds the previous settings here, since ApplySettings sets it only after
        // a success, so inForce names those.
        if (applying)
            notice.inForce = applied_;
        return StartFailed(std::move(notice));
    };
    const int slot = count_ + 1;
    if (slot >= kMaxInstances)
        return failed({WriterNotice::Kind::StartFailed,
                       {StartFailure::Kind::TooManyDocuments, std::to_string(kMaxInstances)},
                       {},
                       {},
                       {}});
    if (!server_ || !EnsureServer())
        return failed({WriterNotice::Kind::StartFailed, ServerFailure(), {}, {}, {}});
    Instance instance;
    if (!MakeInstance(instance, path))
        return failed(path ? WriterNotice{WriterNotice::Kind::OpenFailed, ServerFailure(), *path, {}, {}}
                           : WriterNotice{WriterNotice::Kind::StartFailed, ServerFailure(), {}, {}, {}});
    // The new slot becomes both the highest and the current one; ForgetPlacement makes the first
    // reading go to the user's selected cell.
    slots_[slot] = std::move(instance);
    SetSlots(slot, slot);
    ForgetPlacement();
    noWorkbookTold_ = false;
    SetState(OfficeState::Ready);
    return true;
}

void SpreadsheetWriter::ApplySettings(const PlacementSettings& s) {
    // Settings equal to those applied change nothing, so applying them again starts no further
    // instance.
    if (s == applied_)
        return;
    // A failed start returns before applied_, the grid counters or the placement change.
    if (!s.useExisting && !NewInstance(std::nullopt, true))
        return;
    applied_ = s;
    // The counters go back to the grid's start; readings go one row and one column beyond the cell
    // they hold, so with start row 2 and column 1 the first reading goes to row 3, column 2.
    counters_ = GridCounters{s.startRow, s.startColumn, 1, 1};
    ForgetPlacement();
    // With the existing spreadsheet and no document in use, an open document of the page's slots
    // is taken on and the state becomes Ready.
    if (s.useExisting && !Current() && FindActive()) {
        noWorkbookTold_ = false;
        SetState(OfficeState::Ready);
    }
    // Headings are written only for a grid that has them; without a document the page hears
    // NoWorkbook instead.
    if (!s.grid || !s.headings)
        return;
    if (!Current())
        TellNoWorkbook();
    else
        WithRecovery([&] { return TryWriteHeadings(true); });
}

// ---- readings ----

void SpreadsheetWriter::WriteValues(const std::vector<std::string>& values) {
    if (!Current()) {
        TellNoWorkbook();
        return;
    }
    if (!WithRecovery([&] { return TryWrite(values); }))
        app::AppendTraceLine("Live readings: " + std::to_string(values.size()) + " reading(s) not written\n");
}

// One recovery at most: a lost server is started again and its documents attached, otherwise the
// document is looked for; the attempt then runs once more, and a second failure is final.
bool SpreadsheetWriter::WithRecovery(const std::function<bool()>& attempt) {
    if (attempt())
        return true;
    if (!server_)
        return false;
    const bool recovered = server_->NeedsStart() ? Restart() : Recover();
    return recovered && attempt();
}

bool SpreadsheetWriter::Restart() {
    SetState(OfficeState::Lost);
    // A start that fails releases every slot, so StartFailed finds no document: the waiting
    // readings are dropped and the state becomes NoOffice.
    if (!EnsureServer()) {
        ReleaseAll();
        return StartFailed({WriterNotice::Kind::StartFailed, ServerFailure(), {}, {}, {}});
    }
    // The documents of every slot, found again where the office kept them.
    for (Instance& instance : slots_) {
        // Each slot in use gets a new application and its document back by identity; a slot whose
        // identity is empty, or whose document is gone, is emptied.
        if (!instance.application)
            continue;
        Instance again;
        again.identity = instance.identity;
        again.application = server_->CreateApplication();
        auto workbooks = again.application ? again.application->Workbooks() : nullptr;
        again.workbook = workbooks && !again.identity.empty() ? workbooks->Attach(again.identity) : nullptr;
        again.sheet = again.workbook ? again.application->ActiveSheet() : nullptr;
        instance = again.sheet ? std::move(again) : Instance{};
    }
    // Only the current slot's loss needs a replacement; other emptied slots stay empty.
    if (!Current() && !ReplaceCurrentDocument())
        return false;
    // due_ and the grid counters survive, so the readings that waited go into the cells they were
    // due for; the cleared view makes the next write look first.
    LookAgainKeepingTheDueCell();
    SetState(OfficeState::Ready);
    return true;
}

bool SpreadsheetWriter::Recover() {
    // A document that still answers means only the request failed; the caller simply tries again.
    if (ActiveCell())
        return true; // the document is there: the request alone failed
    // A grid goes on only in a document of its own.
    const int before = current_;
    // Single send moves to another open document of the slots; OtherDocument is told only when
    // FindActive chose a slot other than the one before.
    if (!applied_.grid && FindActive()) {
        if (current_ != before)
            Notify({WriterNotice::Kind::OtherDocument, {}, {}, {}, {}});
        return true;
    }
    return ReplaceCurrentDocument();
}

// Only a server that needs no start gives a new document here; a lost one is left to Restart.
bool SpreadsheetWriter::ReplaceCurrentDocument() {
    Instance instance;
    if (!server_->NeedsStart() && MakeInstance(instance, std::nullopt)) {
        // The new document takes the current slot, or slot 0 when none was in use, and count_
        // becomes at least that slot.
        const int slot = count_ < 0 ? 0 : current_;
        slots_[slot] = std::move(instance);
        SetSlots(std::max(count_, slot), slot);
        Notify({WriterNotice::Kind::NewDocument, {}, {}, {}, {}});
        // The new document takes the readings where the closed one would
        // have. A grid's is headed as the grid is; the readings then number
        // their own lines.
        LookAgainKeepingTheDueCell();
        // With gridStart false only the points' names are written; the first line's number comes
        // with the next reading, which PlaceInGrid writes with each line's first reading.
        if (applied_.grid && applied_.headings)
            TryWriteHeadings(false);
        return true;
    }
    // Without a new document nothing is left to write into: NoWorkbook is told, every slot
    // released and the state set to NoOffice.
    TellNoWorkbook();
    ReleaseAll();
    SetState(OfficeState::NoOffice);
    return false;
}

// Unlike LookAgainKeepingTheDueCell, due_ goes too and no cursor is owed.
void SpreadsheetWriter::ForgetPlacement() {
    LookAgainKeepingTheDueCell();
    due_.reset();
    owed_ = false;
}

// With view_ and viewWatch_ cleared, the next plan only watches a cell, so WriteOnView looks
// first; dueContent_ cleared lets that look set the due cell's content anew. owed_ makes Run move
// the cursor within kCursorLook even if no reading comes.
void SpreadsheetWriter::LookAgainKeepingTheDueCell() {
    view_.reset();
    viewWatch_.reset();
    placed_.reset();
    dueContent_.reset();
    // What the cursor shows is no choice of the user's: it goes to the due cell.
    owed_ = true;
}

// A single-send plan with no write and nothing held ran past the addressable cells; it counts as a
// failure, so WithRecovery retries after a recovery, and the readings are then traced as not
// written.
bool SpreadsheetWriter::TryWrite(const std::vector<std::string>& values) {
    Placement placement;
    const auto after =
        WriteOnView([&] { return applied_.grid ? PlaceInGrid(values) : PlaceFrom(values); }, placement);
    if (!after)
        return false;
    if (!applied_.grid && placement.writes.empty() && placement.held.empty())
        return false; // beyond the addressable cells
    Commit(placement, *after);
    return true;
}

std::optional<UserView> SpreadsheetWriter::WriteOnView(const std::function<Placement()>& plan,
                                                       Placement& placement) {
    // A look takes a moment: a view that changes at every one of them is no user's.
    constexpr int kLooks = 10;
    // Each round plans on view_, and the office writes only if the user's view is still the seen
    // one; otherwise the returned view is recorded and the plan made again. The first round after
    // a cleared view only looks, so a write then takes two rounds; kLooks rounds without a match
    // give nullopt, a failed attempt.
    for (int look = 0; look < kLooks; ++look) {
        Instance* instance = Current();
        if (!instance)
            return std::nullopt;
        // Single send follows the user to another sheet they select.
        if (!applied_.grid && view_ && !view_->shown && view_->entry == UserView::Entry::None) {
            // A seen view with the sheet not shown and no entry means the user went to another
            // sheet: single send takes the application's active sheet and starts again from its
            // selected cell.
            auto active = instance->application->ActiveSheet();
            if (!active)
                return std::nullopt;
            instance->sheet = std::move(active);
            ForgetPlacement();
        }
        placement = plan();
        // A watched cell not seen yet is looked at first.
        const auto seen = placement.watch == viewWatch_ ? view_ : std::nullopt;
        // The view is offered as seen only when it watched the cell this plan watches; otherwise
        // Write only looks. next serves both as the cell the cursor is put on and as the cell the
        // view after holds.
        const auto outcome =
            instance->sheet->Write({seen, placement.watch, placement.writes, placement.next, placement.next});
        if (!outcome)
            return std::nullopt;
        if (outcome->written)
            return outcome->view;
        See(outcome->view, placement.watch);
    }
    return std::nullopt;
}

// The first look at a due cell fixes dueContent_, the content against which a later fill by the
// user is detected; later looks keep it.
void SpreadsheetWriter::See(const UserView& view, const std::optional<std::string>& watch) {
    view_ = view;
    viewWatch_ = watch;
    // The due cell first seen: what it holds is what the user found there.
    if (watch && !dueContent_)
        dueContent_ = view.content;
}

void SpreadsheetWriter::Commit(const Placement& p, const UserView& after) {
    // Grid batches advance the counters; single send keeps the old due_ when the plan found no
    // addressable next cell.
    if (applied_.grid)
        counters_ = p.counters;
    else if (p.due)
        due_ = p.due;
    // The due cell's content is what the user found there once it became
    // due, or once the page wrote into it.
    const bool wroteNext = std::any_of(p.writes.begin(), p.writes.end(),
                                       [&](const CellWrite& write) { return write.reference == p.next; });
    // The baseline is kept only while the due cell stays the same and the page did not write it,
    // so readings held by a user's fill stay held while the cell's content differs from it.
    if (p.next != p.watch || wroteNext || !dueContent_)
        dueContent_ = after.content;
    view_ = after;
    viewWatch_ = p.next;
    // placed_ records where the page put the cursor, so PlaceFrom can tell a user's selection from
    // the page's own.
    const auto next = p.next ? ParseCellReference(*p.next) : std::nullopt;
    if (next && after.cursor == *next)
        placed_ = next;
    // Only an entry under way keeps the cursor from the next cell; once it
    // ends, the cursor goes there.
    owed_ = next && after.cursor != *next && after.shown && after.entry != UserView::Entry::None;
    for (const Held& passed : p.passed)
        app::AppendTraceLine("Live readings: cell " + passed.cell +
                             (passed.filled ? " was filled by the user" : " is being typed into") +
                             ", the readings pass it over\n");
    for (const Held& held : p.held)
        TellNotWritten(held);
    // WrittenAgain goes out once, when readings went in with nothing held after a NotWritten
    // notice; clearing notWrittenTold_ lets a later hold be told again.
    if (p.readings > 0 && p.held.empty() && !notWrittenTold_.empty()) {
        notWrittenTold_.clear();
        Notify({WriterNotice::Kind::WrittenAgain, {}, {}, {}, {}});
    }
}

// A plan with no values writes nothing and only puts the cursor on the next cell.
void SpreadsheetWriter::MoveCursorOwed() {
    Placement placement;
    const auto after =
        Current() ? WriteOnView([&] { return applied_.grid ? PlaceInGrid({}) : PlaceFrom({}); }, placement)
                  : std::nullopt;
    if (!after) {
        owed_ = false; // the next reading finds out what became of the office
        return;
    }
    Commit(placement, *after);
}

// One cell per reading at its own point; a held reading is skipped, and the grid still advances
// past its point.
SpreadsheetWriter::Placement SpreadsheetWriter::PlaceInGrid(const std::vector<std::string>& values) const {
    Placement p;
    // The watched cell is the grid's next one, where the first reading goes; a fill by the user is
    // judged on its content.
    p.watch = CellReference(counters_.row + 1, counters_.column + 1);
    if (!view_)
        return p; // the look tells the view
    const UserView& v = *view_;
    const auto typedInto = [&](int row, int column) {
        return v.entry == UserView::Entry::Here && v.entryCell == Cell(row, column);
    };
    GridCounters c = counters_;
    const bool byColumn = applied_.direction == GridDirection::Column;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int row = c.row + 1, column = c.column + 1;
        // A line's number comes with its first reading, and fills its cell
        // while empty with the rest: a number the user changed stays theirs.
        const Cell heading = byColumn ? Cell(row, applied_.startColumn) : Cell(applied_.startRow, column);
        // At a line's start the number is written outright (fill false); on the line's later
        // readings it is a fill, written only while the cell is empty.
        const bool lineStarts = byColumn ? c.column == applied_.startColumn : c.row == applied_.startRow;
        const auto headingReference = CellReference(heading.first, heading.second);
        if (applied_.headings && headingReference && !typedInto(heading.first, heading.second))
            p.writes.push_back(
                {*headingReference, std::to_string(byColumn ? c.rowHeading : c.columnHeading), !lineStarts});
        // Every cell is its point: a reading kept out is not written, and
        // the next goes to its own point.
        const auto target = CellReference(row, column);
        // Only the first reading's cell is the watched one, so only it can be found filled.
        if (target && typedInto(row, column))
            p.held.push_back({*target, false, 1});
        else if (target && i == 0 && dueContent_ && v.content != *dueContent_)
            p.held.push_back({*target, true, 1});
        else if (target) {
            p.writes.push_back({*target, values[i]});
            ++p.readings;
        }
        c = AdvanceGrid(applied_, c);
    }
    // next is the cell after the batch, where the cursor is put and whose content the view after
    // holds.
    p.next = CellReference(c.row + 1, c.column + 1);
    p.counters = c;
    return p;
}

// Single send writes its readings in a run of cells from one start cell, moved on by
// AdvanceSingleSend after each.
SpreadsheetWriter::Placement SpreadsheetWriter::PlaceFrom(const std::vector<std::string>& values) const {
    Placement p;
    const auto dueReference = due_ ? CellReference(due_->first, due_->second) : std::nullopt;
    if (!view_) {
        p.watch = dueReference; // the look tells the view
        return p;
    }
    const UserView& v = *view_;
    // The user's selection is where the readings go, unless the cursor is
    // where the page put it, or was kept there by an entry (the user's
    // typing elsewhere moves no reading).
    const bool selected = !due_ || (v.entry == UserView::Entry::None && !owed_ && v.cursor != placed_);
    // The start is the user's cursor when no due cell exists, or when the user moved the cursor
    // with no entry under way and nothing owed; otherwise it is the due cell, which is then
    // watched.
    Cell cell = selected ? v.cursor : *due_;
    if (!selected)
        p.watch = dueReference;
    // The due cell counts as filled when its content differs from what it held when it became due.
    const bool dueFilled = !selected && dueContent_ && v.content != *dueContent_;
    const auto holds = [&](const Cell& at) -> std::optional<Held> {
        const auto reference = CellReference(at.first, at.second).value_or("");
        if (v.entry == UserView::Entry::Here && v.entryCell == at)
            return Held{reference, false, 0};
        if (dueFilled && due_ == at)
            return Held{reference, true, 0};
        return std::nullopt;
    };
    // row and column bind to cell's members, so AdvanceSingleSend moves cell itself.
    auto& [row, column] = cell;
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool stays = false;
        // A held cell is passed over to the next; when advancing leaves the cell where it was, the
        // rest of the batch is held there: 5 readings held at the third give count 3.
        while (auto held = holds(cell)) {
            const Cell before = cell;
            AdvanceSingleSend(applied_, row, column);
            if (cell == before) {
                // Stay: no other cell takes them.
                held->count = values.size() - i;
                p.held.push_back(*held);
                stays = true;
                break;
            }
            p.passed.push_back(*held);
        }
        if (stays)
            break;
        const auto target = CellReference(row, column);
        if (!target)
            break; // beyond the addressable cells
        p.writes.push_back({*target, values[i]});
        ++p.readings;
        AdvanceSingleSend(applied_, row, column);
    }
    // due_ moves only to an addressable cell; past the last one, Commit keeps the old due cell.
    p.next = CellReference(row, column);
    if (p.next)
        p.due = cell;
    return p;
}

// Traced on every batch, told to the page only when the cell or the reason differs from the last
// notice.
void SpreadsheetWriter::TellNotWritten(const Held& held) {
    app::AppendTraceLine("Live readings: " + std::to_string(held.count) + " reading(s) not written, cell " +
                         held.cell + (held.filled ? " was filled by the user\n" : " is being typed into\n"));
    const std::string told = held.cell + (held.filled ? " filled" : " typed");
    if (notWrittenTold_ == told)
        return;
    notWrittenTold_ = told;
    Notify({held.filled ? WriterNotice::Kind::NotWrittenFilled : WriterNotice::Kind::NotWritten,
            {},
            {},
            held.cell,
            {}});
}

// Checks first that the document answers, so a closed one fails at once into recovery.
bool SpreadsheetWriter::TryWriteHeadings(bool gridStart) {
    if (!ActiveCell())
        return false;
    const PlacementSettings& s = applied_;
    const bool byColumn = s.direction == GridDirection::Column;
    std::vector<std::pair<int, int>> cells;
    // With number 3, direction Column, start row 1 and column 1, the names go to (1,2), (1,3) and
    // (1,4), and with gridStart the first line's number 1 to (2,1).
    for (int i = 1; i <= s.number; ++i)
        cells.push_back(byColumn ? Cell(s.startRow, s.startColumn + i) : Cell(s.startRow + i, s.startColumn));
    if (gridStart)
        cells.push_back(byColumn ? Cell(s.startRow + 1, s.startColumn) : Cell(s.startRow, s.startColumn + 1));
    // A heading's cell the user is typing into is theirs.
    Placement placement;
    const auto after = WriteOnView(
        [&] {
            Placement p;
            // With no view yet nothing is written, so the first round only looks; a cell under
            // entry is left out.
            for (std::size_t i = 0; view_ && i < cells.size(); ++i) {
                const auto reference = CellReference(cells[i].first, cells[i].second);
                const bool typedInto = view_->entry == UserView::Entry::Here && view_->entryCell == cells[i];
                if (reference && !typedInto)
                    p.writes.push_back(
                        {*reference, int(i) < s.number ? "Point " + std::to_string(i + 1) : "1"});
            }
            return p;
        },
        placement);
    // The plan watched no cell, so the view after holds no watched content: viewWatch_ is cleared
    // and the next plan looks at its watched cell again.
    if (after) {
        view_ = after;
        viewWatch_.reset();
    }
    return after.has_value();
}

// Null when any call fails or no cell reference can be formed; Recover and TryWriteHeadings take
// that as a closed document.
std::optional<std::pair<int, int>> SpreadsheetWriter::ActiveCell() {
    Instance* instance = Current();
    if (!instance)
        return std::nullopt;
    auto cell = instance->application->ActiveCell();
    if (!cell)
        return std::nullopt;
    const auto row = cell->Row(), column = cell->Column();
    if (!row || !column || !CellReference(*row, *column))
        return std::nullopt;
    return std::make_pair(*row, *column);
}

bool SpreadsheetWriter::FindActive() {
    bool found = false;
    int current = current_;
    // Every slot up to count_ is tried; each that answers gets its active sheet refreshed, and the
    // last one found becomes current.
    for (int slot = 0; slot <= count_ && slot < kMaxInstances; ++slot) {
        Instance& instance = slots_[slot];
        if (!instance.application)
            continue;
        // A closed document fails these calls: that instance is passed over.
        auto cell = instance.application->ActiveCell();
        if (!cell || !instance.application->Visible() || !instance.application->WindowState())
            continue;
        const auto row = cell->Row(), column = cell->Column();
        if (!row || !column || *row < 1 || *column < 1)
            continue;
        auto sheet = instance.application->ActiveSheet();
        if (!sheet)
            continue;
        instance.sheet = std::move(sheet);
        current = slot;
        found = true;
    }
    // current_ stays as it was when none is found.
    SetSlots(count_, current);
    // The readings go on at the selected cell of the document found.
    if (found)
        ForgetPlacement();
    return found;
}

} // namespace tools::livereadings
