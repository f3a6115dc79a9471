/*
 * Holds the report list's columns and rows behind a flat Qt table model. Appended rows may be
 * held: they enter rows_ at once but stay hidden, held_ counting them at the end, until Announce
 * reveals them in one insertion, so ItemCount includes them and rowCount does not. Inserting
 * elsewhere, removing, reordering and adding a column all announce first, so Qt's row numbers
 * match rows_. A cell with no stored text is asked of the dialog through LVN_GETDISPINFO.
 */
#include "ui/ListModel.h"

#include "ui/ControlFactory.h"
#include "ui/Text.h"

namespace ui {

namespace {
Qt::Alignment Alignment(int format) {
    // Only the low two bits count: 1 right, 2 centred, anything else left; text is always centred
    // vertically.
    const int justify = format & 3;
    return (justify == 1   ? Qt::AlignRight
            : justify == 2 ? Qt::AlignHCenter
                           : Qt::AlignLeft) |
           Qt::AlignVCenter;
}
} // namespace

int ListModel::rowCount(const QModelIndex& parent) const {
    // Held rows are left out, so the view sees only announced ones.
    return parent.isValid() ? 0 : ItemCount() - held_;
}

void ListModel::HoldAppends(bool hold) {
    holding_ = hold;
    if (!hold)
        Announce();
}

void ListModel::Announce() {
    if (held_ == 0)
        return;
    // With 10 rows of which 3 are held, rowCount is 7 and rows 7 to 9 are announced; held_ drops
    // to 0 between begin and end so the view counts 10 afterwards.
    const int first = rowCount();
    // The rows are in place already; the view sees them from endInsertRows on.
    beginInsertRows({}, first, ItemCount() - 1);
    held_ = 0;
    endInsertRows();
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
    Announce();
    // Out-of-range positions go to the nearest end.
    column = std::clamp(column, 0, columnCount());
    beginInsertColumns({}, column, column);
    columns_.insert(columns_.begin() + column, std::move(c));
    // Rows whose cells stop before the new column are left alone; CellText reads missing cells as
    // empty.
    for (auto& row : rows_)
        if (static_cast<int>(row.cells.size()) > column)
            row.cells.InsertEmpty(column);
    endInsertColumns();
    return column;
}

int ListModel::InsertRow(int index, std::optional<std::string_view> text) {
    index = std::clamp(index, 0, ItemCount());
    Row row;
    row.cells.Set(0, text);
    // Only appends are held; any other insert announces first so the index the view gets matches
    // rows_.
    if (holding_ && index == ItemCount()) {
        rows_.push_back(std::move(row));
        ++held_;
        return index;
    }
    Announce();
    beginInsertRows({}, index, index);
    rows_.insert(rows_.begin() + index, std::move(row));
    endInsertRows();
    return index;
}

bool ListModel::RemoveRow(int row) {
    // Announcing first lets the bounds check cover held rows.
    Announce();
    if (row < 0 || row >= rowCount())
        return false;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    return true;
}

void ListModel::Clear() {
    // The reset covers held rows too, so none stay held.
    beginResetModel();
    rows_.clear();
    held_ = 0;
    endResetModel();
}

bool ListModel::SetCell(int row, int column, std::optional<std::string_view> text) {
    // Column 0 is accepted even before any column exists, so a row's text can be set with no
    // columns.
    if (row < 0 || row >= ItemCount() || column < 0 || column >= std::max(1, columnCount()))
        return false;
    rows_[row].cells.Set(column, text);
    // Held rows change silently; the view reads them when they are announced.
    if (row < rowCount())
        emit dataChanged(index(row, column), index(row, column));
    return true;
}

std::string ListModel::CellText(int row, int column) const {
    if (row < 0 || row >= ItemCount() || column < 0)
        return {};
    const ListRowCells& cells = rows_[row].cells;
    if (static_cast<std::size_t>(column) >= cells.size())
        return {};
    // Stored text wins; a cell set as a callback holds nothing and is asked of the owner.
    if (const std::optional<std::string_view> text = cells.At(column))
        return std::string(*text);
    // Without a view no notification is sent and the text is empty.
    if (!view_)
        return {};
    NotifyInfo info;
    info.code = LVN_GETDISPINFO;
    info.item = row;
    info.subItem = column;
    SendNotify(dialog_, view_, info);
    // Returns whatever text the handler left in info.
    return info.text;
}

ListModel::Row* ListModel::At(int row) {
    return row >= 0 && row < ItemCount() ? &rows_[row] : nullptr;
}
const ListModel::Row* ListModel::At(int row) const {
    return row >= 0 && row < ItemCount() ? &rows_[row] : nullptr;
}

void ListModel::Reorder(const std::vector<int>& order) {
    Announce();
    // order[i] is the old index of the row placed at i; newIndexOf inverts it, so {2, 0, 1} gives
    // {1, 2, 0}, and persistent indexes such as the current and selected rows follow their rows.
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
