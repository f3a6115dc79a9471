#include "ui/ListModel.h"

#include "ui/ControlFactory.h"
#include "ui/Text.h"

namespace ui {

namespace {
Qt::Alignment Alignment(int format) {
    const int justify = format & 3;
    return (justify == 1   ? Qt::AlignRight
            : justify == 2 ? Qt::AlignHCenter
                           : Qt::AlignLeft) |
           Qt::AlignVCenter;
}
} // namespace

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return ToQt(CellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Alignment(columns_[index.column()].format));
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return ToQt(columns_[section].heading);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Alignment(columns_[section].format));
    return {};
}

bool ListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount() || role != Qt::EditRole)
        return false;
    columns_[section].heading = FromQt(value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

int ListModel::InsertColumn(int column, Column c) {
    column = std::clamp(column, 0, columnCount());
    beginInsertColumns({}, column, column);
    columns_.insert(columns_.begin() + column, std::move(c));
    for (auto& row : rows_)
        if (static_cast<int>(row.cells.size()) > column)
            row.cells.insert(row.cells.begin() + column, std::string());
    endInsertColumns();
    return column;
}

int ListModel::InsertRow(int index, std::optional<std::string> text) {
    index = std::clamp(index, 0, rowCount());
    beginInsertRows({}, index, index);
    Row row;
    row.cells.push_back(std::move(text));
    rows_.insert(rows_.begin() + index, std::move(row));
    endInsertRows();
    return index;
}

bool ListModel::RemoveRow(int row) {
    if (row < 0 || row >= rowCount())
        return false;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    return true;
}

void ListModel::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

bool ListModel::SetCell(int row, int column, std::optional<std::string> text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= std::max(1, columnCount()))
        return false;
    auto& cells = rows_[row].cells;
    if (static_cast<int>(cells.size()) <= column)
        cells.resize(column + 1, std::string());
    cells[column] = std::move(text);
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

std::string ListModel::CellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const auto& cells = rows_[row].cells;
    if (column < static_cast<int>(cells.size()) && cells[column])
        return *cells[column];
    if (column >= static_cast<int>(cells.size()) || !view_)
        return {};
    NotifyInfo info;
    info.code = LVN_GETDISPINFO;
    info.item = row;
    info.subItem = column;
    SendNotify(dialog_, view_, info);
    return info.text;
}

ListModel::Row* ListModel::At(int row) {
    return row >= 0 && row < rowCount() ? &rows_[row] : nullptr;
}
const ListModel::Row* ListModel::At(int row) const {
    return row >= 0 && row < rowCount() ? &rows_[row] : nullptr;
}

void ListModel::Reorder(const std::vector<int>& order) {
    emit layoutAboutToBeChanged();
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> newIndexOf(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(rows_[order[i]]));
        newIndexOf[order[i]] = static_cast<int>(i);
    }
    rows_ = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    for (const QModelIndex& i : from)
        to.append(index(newIndexOf[i.row()], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

} // namespace ui
