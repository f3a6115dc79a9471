#pragma once
// A spreadsheet server for the live-readings page's tests: it keeps the
// workbooks of every application it started, records every call as a line
// ("app0.Workbooks.Add", "app0.C3=0.2534", ...) and fails the calls a test
// names (by the name before any "="). Its office can die (with its documents,
// or only its connection, the documents staying for a new one to attach),
// and a call can hang, as on a dialog nobody sees, until the test lets it go
// or the writer gives up; a hung call then fails as a timed-out request
// does, with the connection lost. The user can be typing into a cell, or in
// another sheet or document, as the office's bridge tells it when readings go
// in; a write planned on a view that is no longer the user's does nothing.
// The writer calls it from its own thread:
// the state is under one lock, which tests take through Edit and the readers.
#include "tools/livereadings/CellReference.h"
#include "tools/livereadings/Spreadsheet.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testing_livereadings {

struct FakeBook {
    std::string path; // empty for a new workbook
    std::string identity;
    std::map<std::string, std::string> cells;
    int activeRow = 1;
    int activeColumn = 1;
    bool closed = false;          // the user closed it: every call on it fails
    std::string typing;           // the cell the user is typing into
    bool typingElsewhere = false; // the user types into another sheet or document
};

struct FakeApp {
    std::vector<std::shared_ptr<FakeBook>> books;
    bool visible = false;
    bool userControl = false;
    int connection = 0; // the office connection it was made on
    FakeBook* Active() { return books.empty() || books.back()->closed ? nullptr : books.back().get(); }
};

struct FakeState {
    std::mutex mutex;
    std::condition_variable released;
    std::vector<std::string> calls;
    std::set<std::string> failing; // e.g. "Create", "app0.Workbooks.Add", "ActiveCell"
    std::string hanging;           // a call by name that hangs once it is made
    bool hung = false;             // a call hangs now
    bool lost = false;             // the connection to the office is gone
    int connection = 0;            // counts the starts
    int books = 0;
    std::vector<std::shared_ptr<FakeApp>> apps;

    // Records the call; false when the test made it fail, the connection is
    // lost, or it hung.
    bool Call(const std::string& app, const std::string& call, int appConnection = -1) {
        std::unique_lock lock(mutex);
        const std::string line = app.empty() ? call : app + "." + call;
        calls.push_back(line);
        const std::string name = call.substr(0, call.find('='));
        if (lost || (appConnection >= 0 && appConnection != connection))
            return false;
        if (!hanging.empty() && (name == hanging || app + "." + name == hanging)) {
            hanging.clear();
            hung = true;
            released.wait(lock, [&] { return !hung; });
            lost = true;
            return false;
        }
        return !failing.count(name) && !failing.count(app + "." + name);
    }
    // Lets a hung call go (it fails, and the connection with it).
    void Release() {
        std::lock_guard lock(mutex);
        hung = false;
        released.notify_all();
    }
};

class FakeRange : public tools::livereadings::SpreadsheetRange {
  public:
    FakeRange(std::shared_ptr<FakeState> s, std::string app, std::shared_ptr<FakeBook> book, int row,
              int column, int connection)
        : s_(std::move(s)), app_(std::move(app)), book_(std::move(book)), row_(row), column_(column),
          connection_(connection) {}
    std::optional<int> Row() override { return row_; }
    std::optional<int> Column() override { return column_; }
    bool PutValue2(const std::string& text) override {
        if (!s_->Call(app_, Ref() + "=" + text, connection_))
            return false;
        std::lock_guard lock(s_->mutex);
        if (book_->closed)
            return false;
        book_->cells[Ref()] = text;
        return true;
    }
    std::optional<tools::livereadings::CellValue> GetValue2() override {
        if (!s_->Call(app_, Ref() + ".Value2", connection_))
            return std::nullopt;
        std::lock_guard lock(s_->mutex);
        if (book_->closed)
            return std::nullopt;
        return tools::livereadings::CellValue{book_->cells[Ref()], false};
    }
    bool Select() override {
        if (!s_->Call(app_, Ref() + ".Select", connection_))
            return false;
        std::lock_guard lock(s_->mutex);
        if (book_->closed)
            return false;
        book_->activeRow = row_;
        book_->activeColumn = column_;
        return true;
    }

  private:
    std::string Ref() const { return *tools::livereadings::CellReference(row_, column_); }
    std::shared_ptr<FakeState> s_;
    std::string app_;
    std::shared_ptr<FakeBook> book_;
    int row_, column_, connection_;
};

class FakeSheet : public tools::livereadings::SpreadsheetSheet {
  public:
    FakeSheet(std::shared_ptr<FakeState> s, std::string app, std::shared_ptr<FakeBook> book, int connection)
        : s_(std::move(s)), app_(std::move(app)), book_(std::move(book)), connection_(connection) {}
    std::unique_ptr<tools::livereadings::SpreadsheetRange> Range(const std::string& reference) override {
        const auto cell = tools::livereadings::ParseCellReference(reference);
        if (!s_->Call(app_, "Range(" + reference + ")", connection_) || !cell)
            return nullptr;
        return std::make_unique<FakeRange>(s_, app_, book_, cell->first, cell->second, connection_);
    }
    // The cells are written one call each ("A3=0.5"), the cursor put with
    // one more ("A4.Select"), after a look at the user's view ("View").
    std::optional<tools::livereadings::WatchedOutcome>
    Write(const tools::livereadings::WatchedWrite& write) override {
        using tools::livereadings::UserView;
        UserView now;
        if (!Look(write.watch, now))
            return std::nullopt;
        if (write.seen != now)
            return tools::livereadings::WatchedOutcome{false, now};
        for (const auto& cell : write.writes) {
            if (cell.fill && Holding(cell.reference))
                continue;
            if (!s_->Call(app_, cell.reference + "=" + cell.text, connection_))
                return std::nullopt;
            std::lock_guard lock(s_->mutex);
            if (book_->closed)
                return std::nullopt;
            book_->cells[cell.reference] = cell.text;
        }
        const auto next =
            write.select ? tools::livereadings::ParseCellReference(*write.select) : std::nullopt;
        if (next && now.entry == UserView::Entry::None) {
            if (!s_->Call(app_, *write.select + ".Select", connection_))
                return std::nullopt;
            std::lock_guard lock(s_->mutex);
            book_->activeRow = next->first;
            book_->activeColumn = next->second;
        }
        if (!Look(write.next, now))
            return std::nullopt;
        return tools::livereadings::WatchedOutcome{true, now};
    }

  private:
    bool Holding(const std::string& reference) {
        std::lock_guard lock(s_->mutex);
        const auto at = book_->cells.find(reference);
        return at != book_->cells.end() && !at->second.empty();
    }
    bool Look(const std::optional<std::string>& watch, tools::livereadings::UserView& view) {
        using tools::livereadings::UserView;
        if (!s_->Call(app_, "View", connection_))
            return false;
        std::lock_guard lock(s_->mutex);
        if (book_->closed)
            return false;
        view = UserView{};
        view.shown = true;
        view.cursor = {book_->activeRow, book_->activeColumn};
        if (const auto typing = tools::livereadings::ParseCellReference(book_->typing)) {
            view.entry = UserView::Entry::Here;
            view.entryCell = *typing;
        } else if (book_->typingElsewhere) {
            view.entry = UserView::Entry::Elsewhere;
        }
        const auto at = watch ? book_->cells.find(*watch) : book_->cells.end();
        view.content = at != book_->cells.end() ? at->second : "";
        return true;
    }
    std::shared_ptr<FakeState> s_;
    std::string app_;
    std::shared_ptr<FakeBook> book_;
    int connection_;
};

class FakeWorkbook : public tools::livereadings::SpreadsheetWorkbook {
  public:
    FakeWorkbook(std::shared_ptr<FakeState> s, std::string app, std::string identity, int connection)
        : s_(std::move(s)), app_(std::move(app)), identity_(std::move(identity)), connection_(connection) {}
    bool Sheets() override { return s_->Call(app_, "Sheets", connection_); }
    std::string Identity() override { return identity_; }

  private:
    std::shared_ptr<FakeState> s_;
    std::string app_, identity_;
    int connection_;
};

class FakeWorkbooks : public tools::livereadings::SpreadsheetWorkbooks {
  public:
    FakeWorkbooks(std::shared_ptr<FakeState> s, std::string app, std::shared_ptr<FakeApp> a)
        : s_(std::move(s)), app_(std::move(app)), a_(std::move(a)) {}
    std::unique_ptr<tools::livereadings::SpreadsheetWorkbook> Add() override {
        return Book("Workbooks.Add", "");
    }
    std::unique_ptr<tools::livereadings::SpreadsheetWorkbook> Open(const std::string& path) override {
        return Book("Workbooks.Open=" + path, path);
    }
    std::unique_ptr<tools::livereadings::SpreadsheetWorkbook> Attach(const std::string& identity) override {
        if (!s_->Call(app_, "Workbooks.Attach=" + identity, a_->connection))
            return nullptr;
        std::lock_guard lock(s_->mutex);
        for (const auto& app : s_->apps)
            for (const auto& book : app->books)
                if (book->identity == identity && !book->closed) {
                    a_->books.push_back(book);
                    return std::make_unique<FakeWorkbook>(s_, app_, identity, a_->connection);
                }
        return nullptr;
    }

  private:
    std::unique_ptr<tools::livereadings::SpreadsheetWorkbook> Book(const std::string& call,
                                                                   const std::string& path) {
        if (!s_->Call(app_, call, a_->connection))
            return nullptr;
        std::lock_guard lock(s_->mutex);
        auto book = std::make_shared<FakeBook>();
        book->path = path;
        book->identity = "book" + std::to_string(++s_->books);
        a_->books.push_back(book);
        return std::make_unique<FakeWorkbook>(s_, app_, book->identity, a_->connection);
    }
    std::shared_ptr<FakeState> s_;
    std::string app_;
    std::shared_ptr<FakeApp> a_;
};

class FakeApplication : public tools::livereadings::SpreadsheetApplication {
  public:
    FakeApplication(std::shared_ptr<FakeState> s, int index, std::shared_ptr<FakeApp> a)
        : s_(std::move(s)), app_("app" + std::to_string(index)), a_(std::move(a)) {}
    std::unique_ptr<tools::livereadings::SpreadsheetWorkbooks> Workbooks() override {
        if (!Call("Workbooks"))
            return nullptr;
        return std::make_unique<FakeWorkbooks>(s_, app_, a_);
    }
    std::unique_ptr<tools::livereadings::SpreadsheetSheet> ActiveSheet() override {
        if (!Call("ActiveSheet"))
            return nullptr;
        std::lock_guard lock(s_->mutex);
        if (!a_->Active())
            return nullptr;
        return std::make_unique<FakeSheet>(s_, app_, a_->books.back(), a_->connection);
    }
    std::unique_ptr<tools::livereadings::SpreadsheetRange> ActiveCell() override {
        return Cell("ActiveCell");
    }
    bool PutVisible(bool visible) override {
        {
            std::lock_guard lock(s_->mutex);
            a_->visible = visible;
        }
        return Call(std::string("Visible=") + (visible ? "1" : "0"));
    }
    std::optional<bool> Visible() override {
        if (!Call("Visible"))
            return std::nullopt;
        std::lock_guard lock(s_->mutex);
        if (!a_->Active())
            return std::nullopt;
        return a_->visible;
    }
    bool PutUserControl(bool user) override {
        {
            std::lock_guard lock(s_->mutex);
            a_->userControl = user;
        }
        return Call(std::string("UserControl=") + (user ? "1" : "0"));
    }
    std::optional<int> WindowState() override {
        if (!Call("WindowState"))
            return std::nullopt;
        std::lock_guard lock(s_->mutex);
        if (!a_->Active())
            return std::nullopt;
        return 1;
    }

  private:
    bool Call(const std::string& call) { return s_->Call(app_, call, a_->connection); }
    std::unique_ptr<tools::livereadings::SpreadsheetRange> Cell(const std::string& call) {
        if (!Call(call))
            return nullptr;
        std::lock_guard lock(s_->mutex);
        FakeBook* book = a_->Active();
        if (!book)
            return nullptr;
        return std::make_unique<FakeRange>(s_, app_, a_->books.back(), book->activeRow, book->activeColumn,
                                           a_->connection);
    }
    std::shared_ptr<FakeState> s_;
    std::string app_;
    std::shared_ptr<FakeApp> a_;
};

class FakeSpreadsheetServer : public tools::livereadings::SpreadsheetServer {
  public:
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    std::unique_ptr<tools::livereadings::SpreadsheetApplication> CreateApplication() override {
        if (!state->Call("", "Create"))
            return nullptr;
        std::lock_guard lock(state->mutex);
        auto app = std::make_shared<FakeApp>();
        app->connection = state->connection;
        state->apps.push_back(app);
        return std::make_unique<FakeApplication>(state, int(state->apps.size()) - 1, app);
    }
    bool NeedsStart() override {
        std::lock_guard lock(state->mutex);
        return state->lost;
    }
    bool Start() override {
        std::lock_guard lock(state->mutex);
        state->calls.push_back("Start");
        if (state->failing.count("Start"))
            return false;
        state->lost = false;
        ++state->connection;
        return true;
    }
    // The writer gives up: a hung call ends.
    void CancelStart() override { state->Release(); }
    tools::livereadings::StartFailure LastFailure() override {
        std::lock_guard lock(state->mutex);
        return startFailure;
    }
    // What a failing start or request tells (under Edit).
    tools::livereadings::StartFailure startFailure;

    // The office dies; its documents with it unless only the connection broke.
    void Die(bool documentsStay = false) {
        std::lock_guard lock(state->mutex);
        state->lost = true;
        if (!documentsStay)
            for (const auto& app : state->apps)
                for (const auto& book : app->books)
                    book->closed = true;
    }
    // Runs the change under the state's lock.
    void Edit(const std::function<void()>& change) {
        std::lock_guard lock(state->mutex);
        change();
    }
    std::size_t Apps() {
        std::lock_guard lock(state->mutex);
        return state->apps.size();
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(state->mutex);
        return state->calls;
    }
    bool Hung() {
        std::lock_guard lock(state->mutex);
        return state->hung;
    }
    // The active workbook of the application started n-th (0 first); under Edit.
    FakeBook& Book(int app) { return *state->apps.at(std::size_t(app))->books.back(); }
    std::string Cell(int app, const std::string& reference) {
        std::lock_guard lock(state->mutex);
        if (std::size_t(app) >= state->apps.size() || state->apps[std::size_t(app)]->books.empty())
            return "<none>";
        auto& cells = Book(app).cells;
        auto at = cells.find(reference);
        return at == cells.end() ? std::string() : at->second;
    }
};

// The same with a start that takes until the test releases it (or the writer cancels it).
class SlowStartServer : public FakeSpreadsheetServer {
  public:
    SlowStartServer() { state->lost = true; }
    bool Start() override {
        {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [&] { return release_; });
        }
        return FakeSpreadsheetServer::Start();
    }
    void CancelStart() override {
        Release();
        FakeSpreadsheetServer::CancelStart();
    }
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

} // namespace testing_livereadings
