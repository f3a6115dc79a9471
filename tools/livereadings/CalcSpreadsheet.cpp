/*
 * Puts the spreadsheet interfaces onto the bridge process. Every application, workbook, sheet and
 * cell object shares one CalcBridge and turns each operation into a single field request, reading
 * the fields that follow OK. CalcServer starts the bridge lazily from CreateApplication, starting
 * again when there is none or it died, and remembers why a start failed. The objects keep only
 * identifiers (app name, document, sheet, row, column), so objects made before a restart still
 * hold the old bridge. A failed or malformed reply becomes null, nullopt or false.
 */
#include "tools/livereadings/CalcSpreadsheet.h"

#include "core/Folders.h"
#include "tools/livereadings/CalcBridge.h"
#include "tools/livereadings/CalcBridgeScript.h"
#include "tools/livereadings/CellReference.h"

namespace tools::livereadings {

namespace {

using Bridge = std::shared_ptr<CalcBridge>;

class CalcRange : public SpreadsheetRange {
  public:
    CalcRange(Bridge bridge, std::string doc, std::string sheet, int row, int column)
        : bridge_(std::move(bridge)), doc_(std::move(doc)), sheet_(std::move(sheet)), row_(row),
          column_(column) {}
    std::optional<int> Row() override { return row_; }
    std::optional<int> Column() override { return column_; }
    bool PutValue2(const std::string& text) override { return Call({"put", text}).has_value(); }
    std::optional<CellValue> GetValue2() override {
        const auto reply = Call({"get"});
        // The reply is the value's kind and then its text. Only the kind "number" marks it
        // numeric, and fewer than two fields count as failure.
        if (!reply || reply->size() < 2)
            return std::nullopt;
        return CellValue{(*reply)[1], (*reply)[0] == "number"};
    }
    bool Select() override { return Call({"select"}).has_value(); }

  private:
    std::optional<std::vector<std::string>> Call(std::vector<std::string> request) {
        // Puts the cell's address after the verb: {"put", "7"} for row 3, column 2 becomes put,
        // doc, sheet, 3, 2, 7.
        request.insert(request.begin() + 1, {doc_, sheet_, std::to_string(row_), std::to_string(column_)});
        return bridge_->Call(request);
    }
    Bridge bridge_;
    std::string doc_, sheet_;
    int row_, column_;
};

class CalcSheet : public SpreadsheetSheet {
  public:
    CalcSheet(Bridge bridge, std::string doc, std::string sheet)
        : bridge_(std::move(bridge)), doc_(std::move(doc)), sheet_(std::move(sheet)) {}
    std::unique_ptr<SpreadsheetRange> Range(const std::string& reference) override {
        const auto cell = ParseCellReference(reference);
        // A reference the parser rejects gives no range and sends nothing.
        if (!cell)
            return nullptr;
        return std::make_unique<CalcRange>(bridge_, doc_, sheet_, cell->first, cell->second);
    }

    // One request: the bridge compares the user's view with the one seen,
    // and writes, in one moment of the office.
    std::optional<WatchedOutcome> Write(const WatchedWrite& write) override {
        // The layout is: write, doc, sheet, the watch cell, the seen flag, seven view fields, the
        // select cell, the next cell, then each write's cell, fill flag and text.
        std::vector<std::string> request = {"write", doc_, sheet_};
        if (!AddCell(write.watch, request))
            return std::nullopt;
        // The flag tells the bridge whether the view fields that follow are real; with no seen
        // view, a default UserView fills their slots.
        request.push_back(write.seen ? "1" : "0");
        AddView(write.seen.value_or(UserView{}), request);
        if (!AddCell(write.select, request) || !AddCell(write.next, request))
            return std::nullopt;
        for (const CellWrite& cell : write.writes) {
            if (!AddCell(cell.reference, request))
                return std::nullopt;
            request.insert(request.end(), {cell.fill ? "1" : "0", cell.text});
        }
        const auto reply = bridge_->Call(request);
        // The reply must be exactly eight fields: the outcome word, either written or changed,
        // then the seven view fields ViewOf reads.
        if (!reply || reply->size() != 8 || ((*reply)[0] != "written" && (*reply)[0] != "changed"))
            return std::nullopt;
        const auto view = ViewOf(std::vector<std::string>(reply->begin() + 1, reply->end()));
        if (!view)
            return std::nullopt;
        return WatchedOutcome{(*reply)[0] == "written", *view};
    }

  private:
    // A cell as the bridge's requests take it: its row and column, 0 0 for none.
    static bool AddCell(const std::optional<std::string>& reference, std::vector<std::string>& request) {
        // An absent reference becomes 0 0. A present one that does not parse fails the whole
        // request before anything is sent.
        const auto cell = reference ? ParseCellReference(*reference) : std::optional(std::pair(0, 0));
        if (!cell)
            return false;
        request.insert(request.end(), {std::to_string(cell->first), std::to_string(cell->second)});
        return true;
    }
    static void AddView(const UserView& view, std::vector<std::string>& request) {
        const auto cursor = view.cursor;
        // The entry cell is sent only for Here; any other entry sends 0 0.
        const auto entryCell = view.entry == UserView::Entry::Here ? view.entryCell : std::pair(0, 0);
        request.insert(request.end(),
                       {view.shown ? "1" : "0", std::to_string(cursor.first), std::to_string(cursor.second),
                        EntryName(view.entry), std::to_string(entryCell.first),
                        std::to_string(entryCell.second), view.content});
    }
    static const char* EntryName(UserView::Entry entry) {
        switch (entry) {
        case UserView::Entry::Here:
            return "here";
        case UserView::Entry::Elsewhere:
            return "elsewhere";
        case UserView::Entry::None:
            break;
        }
        return "none";
    }
    // The view's fields as the bridge names them; none when they are not its.
    static std::optional<UserView> ViewOf(const std::vector<std::string>& fields) {
        UserView view;
        // Fields 0 to 6 are read without a size check; Write passes exactly seven.
        view.shown = fields[0] == "1";
        const auto row = ParseRowOrColumn(fields[1]), column = ParseRowOrColumn(fields[2]);
        const auto entryRow = ParseRowOrColumn(fields[4]), entryColumn = ParseRowOrColumn(fields[5]);
        if (!row || !column || !entryRow || !entryColumn)
            return std::nullopt;
        view.cursor = std::pair(*row, *column);
        // The entry word is matched against each name. An unknown word leaves entry at its
        // default, whose name then differs from the word, and the next check rejects it.
        for (const auto entry : {UserView::Entry::None, UserView::Entry::Here, UserView::Entry::Elsewhere})
            if (fields[3] == EntryName(entry))
                view.entry = entry;
        if (fields[3] != EntryName(view.entry))
            return std::nullopt;
        // The entry row and column must parse even when unused, but they are kept only for Here.
        if (view.entry == UserView::Entry::Here)
            view.entryCell = std::pair(*entryRow, *entryColumn);
        view.content = fields[6];
        return view;
    }
    Bridge bridge_;
    std::string doc_, sheet_;
};

class CalcWorkbook : public SpreadsheetWorkbook {
  public:
    explicit CalcWorkbook(std::string identity) : identity_(std::move(identity)) {}
    bool Sheets() override { return true; }
    std::string Identity() override { return identity_; }

  private:
    std::string identity_;
};

class CalcWorkbooks : public SpreadsheetWorkbooks {
  public:
    CalcWorkbooks(Bridge bridge, std::string app) : bridge_(std::move(bridge)), app_(std::move(app)) {}
    std::unique_ptr<SpreadsheetWorkbook> Add() override { return Made(bridge_->Call({"add", app_})); }
    std::unique_ptr<SpreadsheetWorkbook> Open(const std::string& path) override {
        return Made(bridge_->Call({"open", app_, path}));
    }
    std::unique_ptr<SpreadsheetWorkbook> Attach(const std::string& identity) override {
        // Attach keeps the identity it was given, not one from the reply; any OK reply is enough.
        return bridge_->Call({"attach", app_, identity}) ? std::make_unique<CalcWorkbook>(identity) : nullptr;
    }

  private:
    // The reply names the document and what finds it again.
    static std::unique_ptr<SpreadsheetWorkbook> Made(const std::optional<std::vector<std::string>>& reply) {
        // The second reply field is the identity the workbook keeps.
        return reply && reply->size() >= 2 ? std::make_unique<CalcWorkbook>((*reply)[1]) : nullptr;
    }
    Bridge bridge_;
    std::string app_;
};

class CalcApplication : public SpreadsheetApplication {
  public:
    CalcApplication(Bridge bridge, std::string app) : bridge_(std::move(bridge)), app_(std::move(app)) {}
    std::unique_ptr<SpreadsheetWorkbooks> Workbooks() override {
        return std::make_unique<CalcWorkbooks>(bridge_, app_);
    }
    std::unique_ptr<SpreadsheetSheet> ActiveSheet() override {
        const auto reply = bridge_->Call({"activesheet", app_});
        if (!reply || reply->size() < 2)
            return nullptr;
        // The first two reply fields name the document and sheet that the new sheet addresses.
        return std::make_unique<CalcSheet>(bridge_, (*reply)[0], (*reply)[1]);
    }
    std::unique_ptr<SpreadsheetRange> ActiveCell() override {
        const auto reply = bridge_->Call({"activecell", app_});
        if (!reply || reply->size() < 4)
            return nullptr;
        // Fields 2 and 3 are the row and column; if either fails to parse, there is no cell.
        const auto row = ParseRowOrColumn((*reply)[2]), column = ParseRowOrColumn((*reply)[3]);
        if (!row || !column)
            return nullptr;
        return std::make_unique<CalcRange>(bridge_, (*reply)[0], (*reply)[1], *row, *column);
    }
    bool PutVisible(bool visible) override {
        return bridge_->Call({"setvisible", app_, visible ? "1" : "0"}).has_value();
    }
    std::optional<bool> Visible() override {
        const auto reply = bridge_->Call({"visible", app_});
        if (!reply || reply->empty())
            return std::nullopt;
        // Only "1" counts as visible; any other first field gives false, not a failure.
        return reply->front() == "1";
    }
    // Nothing in Calc stands for it: the user has the document anyway.
    bool PutUserControl(bool) override { return true; }
    std::optional<int> WindowState() override {
        const auto reply = bridge_->Call({"windowstate", app_});
        if (!reply || reply->empty())
            return std::nullopt;
        // The state is parsed with the row and column parser, so a field that is not a number
        // gives none.
        return ParseRowOrColumn(reply->front());
    }

  private:
    Bridge bridge_;
    std::string app_;
};

} // namespace

CalcServer::CalcServer(CalcOptions options) : options_(std::move(options)) {}
CalcServer::~CalcServer() = default;

bool CalcServer::NeedsStart() {
    // This is also true once the bridge was killed after a failed call, so the next
    // CreateApplication starts a new one.
    return !bridge_ || !bridge_->Alive();
}

bool CalcServer::Start() {
    // Releasing the old bridge first means a failed start leaves bridge_ null, and LastFailure
    // then reports the start's failure.
    bridge_.reset();
    // The office would write its profile wherever a planted link points.
    if (platform::IsSymbolicLink(options_.profileFolder)) {
        failure_ = {StartFailure::Kind::ProfileLink, options_.profileFolder};
        return false;
    }
    // This blocks until the office answers READY, the start fails, or cancel_ is set.
    auto started = CalcBridge::Start(options_, kCalcBridgeScript, cancel_);
    bridge_ = std::move(started.bridge);
    failure_ = started.failure;
    return bridge_ != nullptr;
}

StartFailure CalcServer::LastFailure() {
    // A start's own failure wins; when there is none, the running bridge's last failed call is
    // reported.
    return failure_.kind == StartFailure::Kind::None && bridge_ ? bridge_->LastFailure() : failure_;
}

std::unique_ptr<SpreadsheetApplication> CalcServer::CreateApplication() {
    if (NeedsStart() && !Start())
        return nullptr;
    // Each call asks the bridge for a fresh app name.
    const auto reply = bridge_->Call({"app"});
    if (!reply || reply->empty())
        return nullptr;
    // This application name is carried by every request its objects send.
    return std::make_unique<CalcApplication>(bridge_, reply->front());
}

} // namespace tools::livereadings
