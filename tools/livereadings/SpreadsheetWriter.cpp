#include "tools/livereadings/SpreadsheetWriter.h"

#include "app/core/TraceLog.h"
#include "tools/livereadings/CellReference.h"
#include "ui/UiThread.h"

#include <algorithm>
#include <utility>

namespace tools::livereadings {

SpreadsheetWriter::SpreadsheetWriter(std::shared_ptr<SpreadsheetServer> server, WriterEvents events)
    : server_(std::move(server)), events_(std::move(events)), thread_([this] { Run(); }) {}

SpreadsheetWriter::~SpreadsheetWriter() {
    Stop();
}

// ---- the page's side ----

void SpreadsheetWriter::StartInstance(std::optional<std::string> path) {
    Queue(Job{JobKind::Start, std::move(path), {}, {}});
}

void SpreadsheetWriter::Apply(const PlacementSettings& settings) {
    Queue(Job{JobKind::Apply, std::nullopt, settings, {}});
}

void SpreadsheetWriter::Write(std::vector<std::string> values) {
    if (values.empty())
        return;
    std::lock_guard lock(lock_);
    if (stop_)
        return;
    // Readings that follow readings join them: one batch.
    if (!jobs_.empty() && jobs_.back().kind == JobKind::Write) {
        auto& waiting = jobs_.back().values;
        waiting.insert(waiting.end(), std::make_move_iterator(values.begin()),
                       std::make_move_iterator(values.end()));
    } else {
        jobs_.push_back(Job{JobKind::Write, std::nullopt, {}, std::move(values)});
    }
    wake_.notify_one();
}

void SpreadsheetWriter::Queue(Job job) {
    std::lock_guard lock(lock_);
    if (stop_)
        return;
    ++startsWaiting_;
    jobs_.push_back(std::move(job));
    wake_.notify_one();
}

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
    alive_.reset();
}

bool SpreadsheetWriter::Starting() const {
    std::lock_guard lock(lock_);
    return state_ == OfficeState::Starting || startsWaiting_ > 0;
}

bool SpreadsheetWriter::Idle() const {
    std::lock_guard lock(lock_);
    return jobs_.empty() && !busy_;
}

std::size_t SpreadsheetWriter::Pending() const {
    std::lock_guard lock(lock_);
    std::size_t pending = inFlight_;
    for (const Job& job : jobs_)
        pending += job.values.size();
    return pending;
}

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
    std::unique_lock lock(lock_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_)
            break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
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
        if (job.kind != JobKind::Write)
            --startsWaiting_;
    }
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

void SpreadsheetWriter::Notify(WriterNotice notice) {
    if (events_.onNotice)
        ui::PostToUiThread([alive = aliveWatch_, onNotice = events_.onNotice, notice = std::move(notice)] {
            if (alive.lock())
                onNotice(notice);
        });
}

void SpreadsheetWriter::TellNoWorkbook() {
    if (!std::exchange(noWorkbookTold_, true))
        Notify({WriterNotice::Kind::NoWorkbook, {}, {}, {}});
}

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

void SpreadsheetWriter::SetSlots(int count, int current) {
    std::lock_guard lock(lock_);
    count_ = count;
    current_ = current;
}

SpreadsheetWriter::Instance* SpreadsheetWriter::Current() {
    if (current_ < 0 || current_ >= kMaxInstances || !slots_[current_].application)
        return nullptr;
    return &slots_[current_];
}

void SpreadsheetWriter::ReleaseAll() {
    for (Instance& instance : slots_)
        instance = Instance{};
    SetSlots(-1, 0);
}

// ---- instances ----

StartFailure SpreadsheetWriter::ServerFailure() {
    return server_ ? server_->LastFailure() : StartFailure{};
}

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

bool SpreadsheetWriter::EnsureServer() {
    if (!server_->NeedsStart())
        return true;
    SetState(OfficeState::Starting);
    return server_->Start();
}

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

bool SpreadsheetWriter::NewInstance(const std::optional<std::string>& path) {
    const int slot = count_ + 1;
    if (slot >= kMaxInstances || !server_ || !EnsureServer())
        return StartFailed({WriterNotice::Kind::StartFailed, ServerFailure(), {}, {}});
    Instance instance;
    if (!MakeInstance(instance, path))
        return StartFailed(path ? WriterNotice{WriterNotice::Kind::OpenFailed, ServerFailure(), *path, {}}
                                : WriterNotice{WriterNotice::Kind::StartFailed, ServerFailure(), {}, {}});
    slots_[slot] = std::move(instance);
    SetSlots(slot, slot);
    due_.reset();
    noWorkbookTold_ = false;
    SetState(OfficeState::Ready);
    return true;
}

void SpreadsheetWriter::ApplySettings(const PlacementSettings& s) {
    const bool changed = !(s == applied_);
    applied_ = s;
    if (!changed)
        return;
    if (s.grid)
        counters_ = GridCounters{s.startRow, s.startColumn, 1, 1};
    if (!s.useExisting) {
        if (!NewInstance(std::nullopt))
            return;
        counters_.row = s.startRow;
        counters_.column = s.startColumn;
    } else if (!Current() && FindActive()) {
        noWorkbookTold_ = false;
        SetState(OfficeState::Ready);
    }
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
    if (!EnsureServer()) {
        ReleaseAll();
        return StartFailed({WriterNotice::Kind::StartFailed, ServerFailure(), {}, {}});
    }
    // The documents of every slot, found again where the office kept them.
    for (Instance& instance : slots_) {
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
    if (!Current() && !ReplaceCurrentDocument())
        return false;
    SetState(OfficeState::Ready);
    return true;
}

bool SpreadsheetWriter::Recover() {
    if (ActiveCell())
        return true; // the document is there: the request alone failed
    // A grid goes on only in a document of its own.
    const int before = current_;
    if (!applied_.grid && FindActive()) {
        if (current_ != before)
            Notify({WriterNotice::Kind::OtherDocument, {}, {}, {}});
        return true;
    }
    return ReplaceCurrentDocument();
}

bool SpreadsheetWriter::ReplaceCurrentDocument() {
    Instance instance;
    if (!server_->NeedsStart() && MakeInstance(instance, std::nullopt)) {
        const int slot = count_ < 0 ? 0 : current_;
        slots_[slot] = std::move(instance);
        SetSlots(std::max(count_, slot), slot);
        Notify({WriterNotice::Kind::NewDocument, {}, {}, {}});
        // A grid's new document is headed as the grid is; the readings then
        // number their own lines.
        if (applied_.grid && applied_.headings)
            TryWriteHeadings(false);
        SelectDueCell();
        return true;
    }
    TellNoWorkbook();
    ReleaseAll();
    SetState(OfficeState::NoOffice);
    return false;
}

// A new document takes the readings where the closed one would have.
void SpreadsheetWriter::SelectDueCell() {
    Instance* instance = Current();
    const auto cell =
        applied_.grid ? std::optional(std::pair(counters_.row + 1, counters_.column + 1)) : due_;
    const auto reference = cell ? CellReference(cell->first, cell->second) : std::nullopt;
    if (!instance || !reference)
        return;
    if (auto range = instance->sheet->Range(*reference))
        range->Select();
}

bool SpreadsheetWriter::TryWrite(const std::vector<std::string>& values) {
    Instance* instance = Current();
    if (!instance)
        return false;
    // Single send: from the cell the user has selected, on the active sheet.
    std::unique_ptr<SpreadsheetSheet> active;
    Cell selected;
    if (!applied_.grid) {
        active = instance->application->ActiveSheet();
        auto selection = active ? instance->application->Selection() : nullptr;
        const auto row = selection ? selection->Row() : std::nullopt;
        const auto column = selection ? selection->Column() : std::nullopt;
        if (!row || !column)
            return false;
        selected = Cell(*row, *column);
    }
    SpreadsheetSheet& sheet = applied_.grid ? *instance->sheet : *active;
    // What the user is typing into a cell is theirs: the readings pass it over.
    std::optional<Cell> typing;
    for (;;) {
        const auto placement =
            applied_.grid ? std::optional(PlaceInGrid(values, typing)) : PlaceFrom(selected, values, typing);
        if (!placement)
            return TellNotWritten(values.size(), CellReference(typing->first, typing->second).value_or(""));
        if (!applied_.grid && placement->writes.empty())
            return false; // beyond the addressable cells
        // Only selected: the user's own content in the next cell (a formula,
        // "007") stays until its reading comes.
        const auto outcome = sheet.PutValuesAndSelect(placement->writes, placement->next);
        if (!outcome)
            return false;
        if (outcome->kind == WriteOutcome::Kind::Typing) {
            const auto cell = ParseCellReference(outcome->cell);
            // Passed over once; a second cell means the user goes on typing elsewhere.
            if (typing || !cell)
                return TellNotWritten(values.size(), outcome->cell);
            typing = cell;
            app::AppendTraceLine("Live readings: cell " + outcome->cell +
                                 " is being typed into, the readings pass it over\n");
            continue;
        }
        if (applied_.grid) {
            counters_ = placement->counters;
        } else {
            counters_.row = placement->counters.row;
            counters_.column = placement->counters.column;
            if (placement->next)
                due_ = Cell(counters_.row, counters_.column);
        }
        if (outcome->kind == WriteOutcome::Kind::Taken)
            return TellNotWritten(1, outcome->cell);
        typingTold_.clear();
        return true;
    }
}

SpreadsheetWriter::Placement SpreadsheetWriter::PlaceInGrid(const std::vector<std::string>& values,
                                                            const std::optional<Cell>& typing) const {
    Placement placement;
    GridCounters c = counters_;
    const bool byColumn = applied_.direction == GridDirection::Column;
    for (const std::string& value : values) {
        if (typing == Cell(c.row + 1, c.column + 1))
            c = AdvanceGrid(applied_, c);
        const int row = c.row + 1, column = c.column + 1;
        const auto heading =
            byColumn ? CellReference(row, applied_.startColumn) : CellReference(applied_.startRow, column);
        if (applied_.headings && heading)
            placement.writes.push_back({*heading, std::to_string(byColumn ? c.rowHeading : c.columnHeading)});
        if (const auto target = CellReference(row, column))
            placement.writes.push_back({*target, value});
        c = AdvanceGrid(applied_, c);
    }
    placement.next = CellReference(c.row + 1, c.column + 1);
    placement.counters = c;
    return placement;
}

std::optional<SpreadsheetWriter::Placement>
SpreadsheetWriter::PlaceFrom(Cell cell, const std::vector<std::string>& values,
                             const std::optional<Cell>& typing) const {
    Placement placement;
    auto& [row, column] = cell;
    for (const std::string& value : values) {
        if (typing == cell) {
            AdvanceSingleSend(applied_, row, column);
            if (typing == cell)
                return std::nullopt; // Stay
        }
        const auto target = CellReference(row, column);
        if (!target)
            break; // beyond the addressable cells
        placement.writes.push_back({*target, value});
        AdvanceSingleSend(applied_, row, column);
    }
    placement.next = CellReference(row, column);
    placement.counters.row = row;
    placement.counters.column = column;
    return placement;
}

bool SpreadsheetWriter::TellNotWritten(std::size_t count, const std::string& cell) {
    app::AppendTraceLine("Live readings: " + std::to_string(count) + " reading(s) not written, cell " + cell +
                         " is being typed into\n");
    if (typingTold_ != cell) {
        typingTold_ = cell;
        Notify({WriterNotice::Kind::NotWritten, {}, {}, cell});
    }
    return true;
}

bool SpreadsheetWriter::TryWriteHeadings(bool gridStart) {
    Instance* instance = Current();
    if (!instance || !ActiveCell())
        return false;
    const PlacementSettings& s = applied_;
    const bool byColumn = s.direction == GridDirection::Column;
    std::vector<CellWrite> writes;
    for (int i = 1; i <= s.number; ++i) {
        const auto cell = byColumn ? CellReference(s.startRow, s.startColumn + i)
                                   : CellReference(s.startRow + i, s.startColumn);
        if (cell)
            writes.push_back({*cell, "Point " + std::to_string(i)});
    }
    const auto first = byColumn ? CellReference(s.startRow + 1, s.startColumn)
                                : CellReference(s.startRow, s.startColumn + 1);
    if (gridStart && first)
        writes.push_back({*first, "1"});
    return instance->sheet->PutValues(writes);
}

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
    SetSlots(count_, current);
    return found;
}

} // namespace tools::livereadings
