#pragma once
// The rows and columns behind a report list. Layer-internal.
#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <vector>

#include "ui/Wnd.h"

namespace ui {

class ListModel : public QAbstractTableModel {
  public:
    struct Row {
        std::vector<std::optional<std::string>> cells; // nullopt: the owner supplies the text
        DWORD_PTR data = 0;
    };
    struct Column {
        std::string heading;
        int format = 0;
    };

    ListModel(QObject* parent, CWnd* dialog) : QAbstractTableModel(parent), dialog_(dialog) {}
    void SetView(QWidget* view) { view_ = view; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

    int InsertColumn(int column, Column c);
    int InsertRow(int index, std::optional<std::string> text);
    bool RemoveRow(int row);
    void Clear();
    bool SetCell(int row, int column, std::optional<std::string> text);
    std::string CellText(int row, int column) const;
    Row* At(int row);
    const Row* At(int row) const;
    // Puts the rows into the order given (order[i] = old index of new row i).
    void Reorder(const std::vector<int>& order);

  private:
    std::vector<Row> rows_;
    std::vector<Column> columns_;
    CWnd* dialog_;
    QWidget* view_ = nullptr;
};

} // namespace ui
