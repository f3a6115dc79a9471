/*
 * Stands in for a spreadsheet backend entirely in memory. FakeSpreadsheetServer creates
 * FakeApplication objects, which hand out FakeWorkbooks, FakeSheet and FakeRange objects, and all
 * of them share one FakeState through shared_ptr. Each operation is recorded through
 * FakeState::Call, which also decides from the failing set whether it succeeds; books and cells
 * change only after a successful call. An application's active workbook is the last one added, so
 * a sheet or range taken later follows a new book, while one taken earlier stays bound to the book
 * it was made with. Tests read results back through the server's Book and Cell helpers.
 */
#pragma once
// A spreadsheet server for the live-readings page's tests: it keeps the
// workbooks of every application it started, records every call as a line
// ("app0.Workbooks.Add", "app0.C3=0.2534", ...) and fails the calls a test
// names (by the name before any "=").
#include "tools/excel/CellReference.h"
#include "tools/excel/Spreadsheet.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testing_excel {

// Cells map A1-style references to the text written there; the active cell starts at row 1, column
// 1.
struct FakeBook {
    std::string path; // empty for a new workbook
    std::map<std::string, std::string> cells;
    int activeRow = 1;
    int activeColumn = 1;
    bool closed = false; // the user closed it: every call on it fails
};

struct FakeApp {
    std::vector<std::shared_ptr<FakeBook>> books;
    bool visible = false;
    bool userControl = false;
    // Only the last book added counts: when it is closed there is no active book, even if earlier
    // books are still open.
    FakeBook* Active() { return books.empty() || books.back()->closed ? nullptr : books.back().get(); }
};

struct FakeState {
    std::vector<std::string> calls;
    std::set<std::string> failing; // e.g. "Create", "app0.Workbooks.Add", "ActiveCell"
    std::vector<std::shared_ptr<FakeApp>> apps;

    // Records the call; false when the test made it fail.
    bool Call(const std::string& app, const std::string& call) {
        // A call without an application (the server's "Create") is recorded without a prefix.
        const std::string line = app.empty() ? call : app + "." + call;
        calls.push_back(line);
        // The failure name is the text before any '=': "C3=0.2534" checks "C3" and "app0.C3", so a
        // test can fail a call in every application or in just one.
        const std::string name = call.substr(0, call.find('='));
        return !failing.count(name) && !failing.count(app + "." + name);
    }
};

class FakeRange : public tools::excel::SpreadsheetRange {
  public:
    FakeRange(std::shared_ptr<FakeState> s, std::string app, std::shared_ptr<FakeBook> book, int row,
              int column)
        : s_(std::move(s)), app_(std::move(app)), book_(std::move(book)), row_(row), column_(column) {}
    std::optional<int> Row() override { return row_; }
    std::optional<int> Column() override { return column_; }
    bool PutValue2(const std::string& text) override {
        // The call is recorded even when the book is closed; the write is then refused.
        if (!s_->Call(app_, Ref() + "=" + text) || book_->closed)
            return false;
        book_->cells[Ref()] = text;
        return true;
    }
    std::optional<tools::excel::CellValue> GetValue2() override {
        if (!s_->Call(app_, Ref() + ".Value2") || book_->closed)
            return std::nullopt;
        // Every value reads back as text (number is false). Reading an unset cell inserts an empty
        // entry through operator[].
        return tools::excel::CellValue{book_->cells[Ref()], false};
    }
    bool Select() override {
        if (!s_->Call(app_, Ref() + ".Select") || book_->closed)
            return false;
        book_->activeRow = row_;
        book_->activeColumn = column_;
        return true;
    }

  private:
    // The reference is rebuilt from the row and column the range was created with.
    std::string Ref() const { return *tools::excel::CellReference(row_, column_); }
    std::shared_ptr<FakeState> s_;
    std::string app_;
    std::shared_ptr<FakeBook> book_;
    int row_, column_;
};

class FakeSheet : public tools::excel::SpreadsheetSheet {
  public:
    FakeSheet(std::shared_ptr<FakeState> s, std::string app, std::shared_ptr<FakeBook> book)
        : s_(std::move(s)), app_(std::move(app)), book_(std::move(book)) {}
    std::unique_ptr<tools::excel::SpreadsheetRange> Range(const std::string& reference) override {
        const auto cell = tools::excel::ParseCellReference(reference);
        // The call is recorded before the parse result is checked, so a bad reference still
        // appears in calls.
        if (!s_->Call(app_, "Range(" + reference + ")") || !cell)
            return nullptr;
        return std::make_unique<FakeRange>(s_, app_, book_, cell->first, cell->second);
    }

  private:
    std::shared_ptr<FakeState> s_;
    std::string app_;
    std::shared_ptr<FakeBook> book_;
};

class FakeWorkbook : public tools::excel::SpreadsheetWorkbook {
  public:
    FakeWorkbook(std::shared_ptr<FakeState> s, std::string app) : s_(std::move(s)), app_(std::move(app)) {}
    // Only records the call and reports whether it was made to fail.
    bool Sheets() override { return s_->Call(app_, "Sheets"); }

  private:
    std::shared_ptr<FakeState> s_;
    std::string app_;
};

class FakeWorkbooks : public tools::excel::SpreadsheetWorkbooks {
  public:
    FakeWorkbooks(std::shared_ptr<FakeState> s, std::string app, std::shared_ptr<FakeApp> a)
        : s_(std::move(s)), app_(std::move(app)), a_(std::move(a)) {}
    std::unique_ptr<tools::excel::SpreadsheetWorkbook> Add() override { return Book("Workbooks.Add", ""); }
    std::unique_ptr<tools::excel::SpreadsheetWorkbook> Open(const std::string& path) override {
        return Book("Workbooks.Open=" + path, path);
    }

  private:
    std::unique_ptr<tools::excel::SpreadsheetWorkbook> Book(const std::string& call,
                                                            const std::string& path) {
        if (!s_->Call(app_, call))
            return nullptr;
        auto book = std::make_shared<FakeBook>();
        book->path = path;
        a_->books.push_back(book);
        return std::make_unique<FakeWorkbook>(s_, app_);
    }
    std::shared_ptr<FakeState> s_;
    std::string app_;
    std::shared_ptr<FakeApp> a_;
};

class FakeApplication : public tools::excel::SpreadsheetApplication {
  public:
    FakeApplication(std::shared_ptr<FakeState> s, int index)
        : s_(std::move(s)), app_("app" + std::to_string(index)), a_(s_->apps[std::size_t(index)]) {}
    std::unique_ptr<tools::excel::SpreadsheetWorkbooks> Workbooks() override {
        if (!s_->Call(app_, "Workbooks"))
            return nullptr;
        return std::make_unique<FakeWorkbooks>(s_, app_, a_);
    }
    std::unique_ptr<tools::excel::SpreadsheetSheet> ActiveSheet() override {
        if (!s_->Call(app_, "ActiveSheet") || !a_->Active())
            return nullptr;
        // The sheet stays bound to the book that was last when it was made.
        return std::make_unique<FakeSheet>(s_, app_, a_->books.back());
    }
    std::unique_ptr<tools::excel::SpreadsheetRange> ActiveCell() override { return Cell("ActiveCell"); }
    std::unique_ptr<tools::excel::SpreadsheetRange> Selection() override { return Cell("Selection"); }
    bool PutVisible(bool visible) override {
        // The flag changes even when the test makes the call fail.
        a_->visible = visible;
        return s_->Call(app_, std::string("Visible=") + (visible ? "1" : "0"));
    }
    std::optional<bool> Visible() override {
        if (!s_->Call(app_, "Visible") || !a_->Active())
            return std::nullopt;
        return a_->visible;
    }
    bool PutUserControl(bool user) override {
        a_->userControl = user;
        return s_->Call(app_, std::string("UserControl=") + (user ? "1" : "0"));
    }
    std::optional<int> WindowState() override {
        if (!s_->Call(app_, "WindowState") || !a_->Active())
            return std::nullopt;
        // Any application with an active book reports window state 1.
        return 1;
    }

  private:
    std::unique_ptr<tools::excel::SpreadsheetRange> Cell(const std::string& call) {
        // The active book is looked up before the call is recorded, and the returned range points
        // at that book's current active cell.
        FakeBook* book = a_->Active();
        if (!s_->Call(app_, call) || !book)
            return nullptr;
        return std::make_unique<FakeRange>(s_, app_, a_->books.back(), book->activeRow, book->activeColumn);
    }
    std::shared_ptr<FakeState> s_;
    std::string app_;
    std::shared_ptr<FakeApp> a_;
};

class FakeSpreadsheetServer : public tools::excel::SpreadsheetServer {
  public:
    // One state for every application, workbook, sheet and range this server hands out, so all
    // calls land in one list.
    std::shared_ptr<FakeState> state = std::make_shared<FakeState>();
    std::unique_ptr<tools::excel::SpreadsheetApplication> CreateApplication() override {
        // When "Create" fails, no FakeApp is added, so the indexes of later applications stay
        // dense.
        if (!state->Call("", "Create"))
            return nullptr;
        state->apps.push_back(std::make_shared<FakeApp>());
        return std::make_unique<FakeApplication>(state, int(state->apps.size()) - 1);
    }
    // The active workbook of the application started n-th (0 first).
    FakeBook& Book(int app) { return *state->apps.at(std::size_t(app))->books.back(); }
    // Reads without inserting: a reference never written gives an empty string.
    std::string Cell(int app, const std::string& reference) {
        auto& cells = Book(app).cells;
        auto at = cells.find(reference);
        return at == cells.end() ? std::string() : at->second;
    }
};

// The same with a start that takes until the test releases it (or the page cancels it).
class SlowStartServer : public FakeSpreadsheetServer {
  public:
    // Start blocks on the condition variable until Release is called; CancelStart also releases
    // it, so a blocked Start still returns true and marks the server started. release_ is never
    // reset, so every later Start returns at once.
    bool NeedsStart() override { return !started_; }
    bool Start() override {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return release_; });
        started_ = true;
        return true;
    }
    void CancelStart() override { Release(); }
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

  private:
    // Atomic because NeedsStart reads it without taking the mutex.
    std::atomic<bool> started_{false};
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

} // namespace testing_excel
