#pragma once
// The rows and columns behind a report list. Layer-internal.
#include <QAbstractTableModel>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ui/ListRowCells.h"
#include "ui/Wnd.h"

namespace ui {

class ListModel : public QAbstractTableModel {
  public:
    struct Row {
        ListRowCells cells;
        DWORD_PTR data = 0;
    };
    struct Column {
        std::string heading;
        int format = 0;
    };

    ListModel(QObject* parent, CWnd* dialog) : QAbstractTableModel(parent), dialog_(dialog) {}
    void SetView(QWidget* view) { view_ = view; }

    // The rows the view knows: all but the held ones.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

    // Every row, the held ones too.
    int ItemCount() const { return static_cast<int>(rows_.size()); }
    // While held (the list is not redrawn), rows appended at the end and
    // their cells reach the view as one insertion when the hold ends or the
    // view is next asked about its rows (Announce): the view handles a
    // hundred thousand rows inserted one at a time, cell by cell, far more
    // slowly than their texts are copied.
    void HoldAppends(bool hold);
    // Tells the view of the held rows.
    void Announce();

    // Room for that many rows, so a long fill grows the table once.
    void Reserve(int rows) { rows_.reserve(static_cast<std::size_t>(std::max(rows, 0))); }

    int InsertColumn(int column, Column c);
    int InsertRow(int index, std::optional<std::string_view> text);
    bool RemoveRow(int row);
    void Clear();
    bool SetCell(int row, int column, std::optional<std::string_view> text);
    std::string CellText(int row, int column) const;
    Row* At(int row);
    const Row* At(int row) const;
    // Puts the rows into the order given (order[i] = old index of new row i).
    void Reorder(const std::vector<int>& order);

  private:
    std::vector<Row> rows_;
    int held_ = 0; // the last rows of rows_, not yet announced
    bool holding_ = false;
    std::vector<Column> columns_;
    CWnd* dialog_;
    QWidget* view_ = nullptr;
};

} // namespace ui
