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
        if (!reply || reply->size() < 2)
            return std::nullopt;
        return CellValue{(*reply)[1], (*reply)[0] == "number"};
    }
    bool Select() override { return Call({"select"}).has_value(); }

  private:
    std::optional<std::vector<std::string>> Call(std::vector<std::string> request) {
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
        if (!cell)
            return nullptr;
        return std::make_unique<CalcRange>(bridge_, doc_, sheet_, cell->first, cell->second);
    }

    // One request for them all.
    bool PutValues(const std::vector<CellWrite>& writes) override {
        std::vector<std::string> request = {"putmany", doc_, sheet_};
        if (!AddCells(writes, request))
            return false;
        return bridge_->Call(request).has_value();
    }

    // One request: the bridge looks at the user's entry as it writes.
    std::optional<WriteOutcome> PutValuesAndSelect(const std::vector<CellWrite>& writes,
                                                   const std::optional<std::string>& next) override {
        const auto selected = next ? ParseCellReference(*next) : std::optional(std::pair(0, 0));
        if (!selected)
            return std::nullopt;
        std::vector<std::string> request = {"write", doc_, sheet_, std::to_string(selected->first),
                                            std::to_string(selected->second)};
        if (!AddCells(writes, request))
            return std::nullopt;
        const auto reply = bridge_->Call(request);
        if (!reply)
            return std::nullopt;
        if (reply->empty())
            return WriteOutcome{};
        const auto row = reply->size() == 3 ? ParseRowOrColumn((*reply)[1]) : std::nullopt;
        const auto column = reply->size() == 3 ? ParseRowOrColumn((*reply)[2]) : std::nullopt;
        const auto cell = row && column ? CellReference(*row, *column) : std::nullopt;
        if (!cell || ((*reply)[0] != "typing" && (*reply)[0] != "taken"))
            return std::nullopt;
        return WriteOutcome{(*reply)[0] == "typing" ? WriteOutcome::Kind::Typing : WriteOutcome::Kind::Taken,
                            *cell};
    }

  private:
    // The cells' fields, as the bridge's requests take them.
    static bool AddCells(const std::vector<CellWrite>& writes, std::vector<std::string>& request) {
        for (const CellWrite& write : writes) {
            const auto cell = ParseCellReference(write.reference);
            if (!cell)
                return false;
            request.insert(request.end(),
                           {std::to_string(cell->first), std::to_string(cell->second), write.text});
        }
        return true;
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
        return bridge_->Call({"attach", app_, identity}) ? std::make_unique<CalcWorkbook>(identity) : nullptr;
    }

  private:
    // The reply names the document and what finds it again.
    static std::unique_ptr<SpreadsheetWorkbook> Made(const std::optional<std::vector<std::string>>& reply) {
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
        return std::make_unique<CalcSheet>(bridge_, (*reply)[0], (*reply)[1]);
    }
    std::unique_ptr<SpreadsheetRange> ActiveCell() override {
        const auto reply = bridge_->Call({"activecell", app_});
        if (!reply || reply->size() < 4)
            return nullptr;
        const auto row = ParseRowOrColumn((*reply)[2]), column = ParseRowOrColumn((*reply)[3]);
        if (!row || !column)
            return nullptr;
        return std::make_unique<CalcRange>(bridge_, (*reply)[0], (*reply)[1], *row, *column);
    }
    // Calc's selection of one cell is its cursor cell.
    std::unique_ptr<SpreadsheetRange> Selection() override { return ActiveCell(); }
    bool PutVisible(bool visible) override {
        return bridge_->Call({"setvisible", app_, visible ? "1" : "0"}).has_value();
    }
    std::optional<bool> Visible() override {
        const auto reply = bridge_->Call({"visible", app_});
        if (!reply || reply->empty())
            return std::nullopt;
        return reply->front() == "1";
    }
    // Nothing in Calc stands for it: the user has the document anyway.
    bool PutUserControl(bool) override { return true; }
    std::optional<int> WindowState() override {
        const auto reply = bridge_->Call({"windowstate", app_});
        if (!reply || reply->empty())
            return std::nullopt;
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
    return !bridge_ || !bridge_->Alive();
}

bool CalcServer::Start() {
    bridge_.reset();
    // The office would write its profile wherever a planted link points.
    if (platform::IsSymbolicLink(options_.profileFolder)) {
        failure_ = {StartFailure::Kind::ProfileLink, options_.profileFolder};
        return false;
    }
    auto started = CalcBridge::Start(options_, kCalcBridgeScript, cancel_);
    bridge_ = std::move(started.bridge);
    failure_ = started.failure;
    return bridge_ != nullptr;
}

StartFailure CalcServer::LastFailure() {
    return failure_.kind == StartFailure::Kind::None && bridge_ ? bridge_->LastFailure() : failure_;
}

std::unique_ptr<SpreadsheetApplication> CalcServer::CreateApplication() {
    if (NeedsStart() && !Start())
        return nullptr;
    const auto reply = bridge_->Call({"app"});
    if (!reply || reply->empty())
        return nullptr;
    return std::make_unique<CalcApplication>(bridge_, reply->front());
}

} // namespace tools::livereadings
