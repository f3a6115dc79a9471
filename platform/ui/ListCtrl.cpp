/*
 * Implements a report-style list control on a QTreeView subclass backed by ui::ListModel. Each
 * CListCtrl call finds the view through its widget and the model through the view. FillModel
 * leaves rows held back during a fill hidden, while Model first announces them so the view's row
 * count matches the model's. The view relays mouse clicks, and with clickafterselect also the
 * selections keys make, to the dialog as NM_CLICK or NM_DBLCLK. Build creates view and model from
 * a template and wires header clicks and selection changes to LVN_COLUMNCLICK and LVN_ITEMCHANGED.
 */
#include "ui/ListCtrl.h"

#include <algorithm>

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTreeView>

#include "core/Ascii.h"
#include "ui/ListModel.h"
#include "ui/Text.h"
#include "ui/WidgetProperties.h"

namespace {

// The Qt view of a report list: tells the dialog of clicks before it acts
// on them itself, so an owner sees the states the click found.
class ListView : public QTreeView {
  public:
    // Flat rows selected whole, no editing and no expand arrows; the header is a
    // ui::ListHeaderView, which InsertColumn later gives each column's justification.
    ListView(QWidget* parent, CWnd* dialog) : QTreeView(parent), dialog_(dialog) {
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setItemsExpandable(false);
        setAllColumnsShowFocus(true);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHeader(new ui::ListHeaderView(this));
        header()->setSectionsClickable(true);
        header()->setMinimumSectionSize(0); // columns may be as narrow as their owner says
        // Filtering the viewport lets eventFilter see presses before QTreeView's own mouse
        // handlers change selection or focus.
        viewport()->installEventFilter(this);
    }

    // Adds the viewport's offset inside the view: a viewport placed at (0, 20) under the header
    // maps (5, 3) to (5, 23).
    CPoint ToClient(QPoint viewportPos) const {
        const QPoint p = viewportPos + viewport()->pos();
        return {p.x(), p.y()};
    }

    // Clicks reach the dialog as the button comes up, after the list acted
    // on them (the template's "clickafterselect"), not before.
    void SetClickAfterSelect(bool after) { clickAfterSelect_ = after; }

  protected:
    // Without clickafterselect, a left press or double-click is told to the dialog first;
    // returning true eats the event, false lets QTreeView handle it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport() && !clickAfterSelect_ &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            // The handler may delete the view; the guard then reports the event handled so nothing
            // touches the dead widget.
            QPointer<QWidget> self(this);
            SendClick(event->type() == QEvent::MouseButtonPress ? NM_CLICK : NM_DBLCLK, *mouse);
            // A handler that opened an editor over the cell keeps the click.
            if (!self)
                return true;
            // The press is kept from QTreeView only when focus moved to a widget whose parent is
            // this view.
            QWidget* focus = QApplication::focusWidget();
            return focus && focus != this && isAncestorOf(focus) && focus->parentWidget() == this;
        }
        return QTreeView::eventFilter(watched, event);
    }

    // As the button comes up, when the list has settled its selection.
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The base handler runs first so the notification reports the selection the release
        // settled.
        QTreeView::mouseReleaseEvent(event);
        if (clickAfterSelect_ && event->button() == Qt::LeftButton)
            SendClick(NM_CLICK, *event);
    }

    // Double-clicks keep the same order as releases: the list acts, then the dialog hears.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTreeView::mouseDoubleClickEvent(event);
        if (clickAfterSelect_ && event->button() == Qt::LeftButton)
            SendClick(NM_DBLCLK, *event);
    }

    // A key that changes the selection is a click where clicks come after
    // the selection: the owner sees the selection it made as it sees a
    // click's, whichever key made it (arrows, page keys, typed names, ...).
    // Home and End select their row as a click on it, also when the focus
    // is on that row already.
    void keyPressEvent(QKeyEvent* event) override {
        // Only a bare Home or End counts; the keypad flag is ignored, and any other modifier
        // leaves the key to QTreeView alone.
        const bool homeOrEnd = (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) &&
                               (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        ActAsKey([&] {
            QPointer<QWidget> self(this);
            QTreeView::keyPressEvent(event);
            // The guard skips the reselect when handling the key destroyed the view.
            if (self && homeOrEnd)
                SelectFocusedRowAlone();
        });
    }

    // Keyboard focus into such a list (Tab, Shift+Tab, a mnemonic) shows the
    // focus on a row, the first when none had it: with nothing selected it
    // selects that row, as a click on it would.
    void focusInEvent(QFocusEvent* event) override {
        QTreeView::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        // Mouse focus is left out: a click already reaches the dialog on its own.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::ShortcutFocusReason) &&
            !selectionModel()->hasSelection())
            ActAsKey([this] { SelectFocusedRowAlone(); });
    }

    // Records only changes made while ActAsKey runs, which afterwards decides whether to send a
    // key click.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        QTreeView::selectionChanged(selected, deselected);
        if (keyActing_)
            keyChangedSelection_ = true;
    }

  private:
    // Does what a key does; a selection it changed is the key's click.
    template <class Act> void ActAsKey(Act act) {
        // Flags are reset before the action so an earlier change cannot leak in; if the action
        // destroyed the view, no member is touched again.
        keyChangedSelection_ = false;
        keyActing_ = true;
        QPointer<QWidget> self(this);
        act();
        if (!self)
            return;
        keyActing_ = false;
        // One click per key however many selection changes it caused, and none where clicks come
        // before the selection.
        if (keyChangedSelection_ && clickAfterSelect_)
            SendKeyClick();
    }
    // Where clicks come after the selection, only the focused row selected.
    void SelectFocusedRowAlone() {
        // ClearAndSelect drops every other row, so the focused row ends up the only selection, as
        // a plain click leaves it.
        const QModelIndex current = currentIndex();
        if (clickAfterSelect_ && current.isValid())
            selectionModel()->select(current,
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Item and subitem are -1 when the point hits no cell, such as below the last row; the point
    // is sent in client coordinates.
    void SendClick(int code, const QMouseEvent& mouse) {
        const QPoint pos = mouse.position().toPoint();
        const QModelIndex index = indexAt(pos);
        NotifyInfo info;
        info.code = code;
        info.item = index.isValid() ? index.row() : -1;
        info.subItem = index.isValid() ? index.column() : -1;
        info.point = ToClient(pos);
        ui::SendNotify(dialog_, this, info);
    }
    // A key's click: on the current row, at no point of the list.
    void SendKeyClick() {
        const QModelIndex current = currentIndex();
        NotifyInfo info;
        info.code = NM_CLICK;
        info.item = current.isValid() ? current.row() : -1;
        info.subItem = current.isValid() ? current.column() : -1;
        // The point -1, -1 tells the owner the click came from a key, not the mouse.
        info.point = {-1, -1};
        ui::SendNotify(dialog_, this, info);
    }

    // Receives every notification this view sends.
    CWnd* dialog_;
    bool clickAfterSelect_ = false;
    bool keyActing_ = false;           // a key is being handled
    bool keyChangedSelection_ = false; // and it changed the selection
};

// Null when the control's widget is not a ListView, such as before Build made one; callers test it
// or reach it only after finding the model.
ListView* View(const CWnd* w) {
    return dynamic_cast<ListView*>(w->GetSafeHwnd());
}

// Bottom-up merge sort of indices. It compares only elements of the range
// and never assumes the comparator is consistent, so a comparator that
// breaks the rules of an order gives some order, never harm.
template <class Less> std::vector<int> MergeSortedOrder(int n, Less less) {
    // a holds the sorted runs of the current width and b receives their merges; they swap after
    // each pass, so n = 5 runs widths 1, 2 and 4 and ends in a. Taking the right element only when
    // it is strictly less keeps equal rows in their first order.
    std::vector<int> a(n), b(n);
    for (int i = 0; i < n; ++i)
        a[i] = i;
    // With n of 0 or 1 no pass runs and the identity order comes back.
    for (int width = 1; width < n; width *= 2) {
        for (int lo = 0; lo < n; lo += 2 * width) {
            // mid and hi are clamped to n, so a trailing run shorter than width, or with no right
            // half, is copied over unchanged.
            const int mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            int i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                b[k++] = less(a[j], a[i]) ? a[j++] : a[i++];
            while (i < mid)
                b[k++] = a[i++];
            while (j < hi)
                b[k++] = a[j++];
        }
        a.swap(b);
    }
    return a;
}

} // namespace

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

// Returns the model as it is, held rows still hidden from the view; calls that reach every row
// through ItemCount and At use it.
ui::ListModel* CListCtrl::FillModel() const {
    ListView* v = View(this);
    return v ? static_cast<ui::ListModel*>(v->model()) : nullptr;
}

// Flushes held rows first, for calls whose row numbers must agree with the view's.
ui::ListModel* CListCtrl::Model() const {
    ui::ListModel* m = FillModel();
    if (m)
        m->Announce();
    return m;
}

// Turning redraw off holds appended rows back from the view; turning it on announces them in one
// insertion.
void CListCtrl::OnSetRedraw(bool redraw) {
    if (ui::ListModel* m = FillModel())
        m->HoldAppends(!redraw);
}

// Goes through Model, so held rows join the view before the column is added; returns the clamped
// position the column took.
int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width) {
    ui::ListModel* m = Model();
    if (!m)
        return -1;
    const int at = m->InsertColumn(column, {heading, format});
    auto* header = static_cast<ui::ListHeaderView*>(View(this)->header());
    // Only the justification bits reach the header: 1 right, 2 center, anything else left.
    header->InsertFormat(at, format & 3);
    // A negative width keeps the view's default.
    if (width >= 0)
        View(this)->setColumnWidth(at, width);
    return at;
}

int CListCtrl::GetColumnWidth(int column) const {
    ListView* v = View(this);
    return v && column >= 0 && column < v->model()->columnCount() ? v->columnWidth(column) : 0;
}

int CListCtrl::InsertItem(int index, const std::string& text) {
    ui::ListModel* m = FillModel();
    if (!m)
        return -1;
    // The order Build stored from the template; with either order the caller's index is ignored.
    const std::string sort = ui::FromQt(GetSafeHwnd()->property(ui::property::kSort).toString());
    if (sort == "ascending" || sort == "descending") {
        const int sign = sort == "ascending" ? 1 : -1;
        index = 0;
        // Walks past every row whose column-0 text does not come after the new text, so it lands
        // after equal ones: ascending over "a", "c", inserting "b" stops at "c", index 1. A
        // callback row's text is asked of the owner through LVN_GETDISPINFO.
        while (index < m->ItemCount() && sign * ascii::CompareNoCase(m->CellText(index, 0), text) <= 0)
            ++index;
    }
    return m->InsertRow(index, text);
}

// No text is stored; the owner supplies it whenever the cell is read.
int CListCtrl::InsertItem(int index, TextCallbackTag) {
    ui::ListModel* m = FillModel();
    return m ? m->InsertRow(index, std::nullopt) : -1;
}

bool CListCtrl::SetItemText(int row, int column, const std::string& text) {
    ui::ListModel* m = FillModel();
    return m && m->SetCell(row, column, text);
}

bool CListCtrl::SetItemText(int row, int column, TextCallbackTag) {
    ui::ListModel* m = FillModel();
    return m && m->SetCell(row, column, std::nullopt);
}

std::string CListCtrl::GetItemText(int row, int column) const {
    ui::ListModel* m = FillModel();
    return m ? m->CellText(row, column) : std::string();
}

// Held rows take data too, since At counts every row.
bool CListCtrl::SetItemData(int row, DWORD_PTR data) {
    ui::ListModel* m = FillModel();
    auto* r = m ? m->At(row) : nullptr;
    if (!r)
        return false;
    r->data = data;
    return true;
}

DWORD_PTR CListCtrl::GetItemData(int row) const {
    ui::ListModel* m = FillModel();
    const auto* r = m ? m->At(row) : nullptr;
    // A missing row reads as 0, the same as data 0.
    return r ? r->data : 0;
}

bool CListCtrl::DeleteItem(int row) {
    ui::ListModel* m = Model();
    return m && m->RemoveRow(row);
}

bool CListCtrl::DeleteAllItems() {
    ui::ListModel* m = Model();
    if (!m)
        return false;
    m->Clear();
    return true;
}

int CListCtrl::GetItemCount() const {
    ui::ListModel* m = FillModel();
    return m ? m->ItemCount() : 0;
}

// Only reserves room; the row count stays as it was.
void CListCtrl::SetItemCount(int items) {
    if (ui::ListModel* m = FillModel())
        m->Reserve(items);
}

// Only the selected and focused bits are known; mask drops the rest, and a row out of range has
// neither.
unsigned CListCtrl::GetItemState(int row, unsigned mask) const {
    ListView* v = View(this);
    if (!v || row < 0 || row >= GetItemCount())
        return 0;
    unsigned state = 0;
    if (v->selectionModel()->isRowSelected(row, {}))
        state |= LVIS_SELECTED;
    if (v->currentIndex().isValid() && v->currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

bool CListCtrl::SetItemState(int row, unsigned state, unsigned mask) {
    ListView* v = View(this);
    // Accepts -1 besides real rows.
    if (!v || row < -1 || row >= GetItemCount())
        return false;
    QItemSelectionModel* sel = v->selectionModel();
    auto apply = [&](int r) {
        const QModelIndex index = Model()->index(r, 0);
        // Removing focus clears the current index only when this row holds it, so another row's
        // focus stays.
        if (mask & LVIS_FOCUSED) {
            if (state & LVIS_FOCUSED)
                sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            else if (v->currentIndex().row() == r)
                sel->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        }
        if (mask & LVIS_SELECTED) {
            // In single-selection mode the old selection is cleared first so two rows never show
            // selected.
            if ((state & LVIS_SELECTED) && v->selectionMode() == QAbstractItemView::SingleSelection)
                sel->clearSelection();
            sel->select(index, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select
                                                        : QItemSelectionModel::Deselect) |
                                   QItemSelectionModel::Rows);
        }
    };
    if (row == -1) { // every row
        for (int r = 0; r < GetItemCount(); ++r)
            apply(r);
    } else {
        apply(row);
    }
    return true;
}

// Scans rows after start for one with every asked-for state; start -1 begins at row 0, and
// LVNI_ALL asks for nothing, so it returns start + 1 when that row exists. With rows 2 and 5
// selected, GetNextItem(2, LVNI_SELECTED) gives 5.
int CListCtrl::GetNextItem(int start, int flags) const {
    for (int row = start + 1; row < GetItemCount(); ++row) {
        const unsigned want =
            ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
        if (GetItemState(row, want) == want)
            return row;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const {
    return static_cast<int>(GetSelectedItems().size());
}

std::vector<int> CListCtrl::GetSelectedItems() const {
    // One pass over the selection ranges, then one over the rows: asking each
    // row in turn searches the whole selection every time.
    ListView* v = View(this);
    if (!v)
        return {};
    // Rows are selected whole, so a row is selected when a range that spans
    // every column holds it.
    const int rowCount = GetItemCount();
    const int lastColumn = Model()->columnCount() - 1;
    std::vector<bool> selected(static_cast<std::size_t>(rowCount), false);
    for (const QItemSelectionRange& range : v->selectionModel()->selection()) {
        // A range short of either edge covers only some columns of its rows and is skipped.
        if (range.left() > 0 || range.right() < lastColumn)
            continue;
        // Clamped so a range reaching past the current rows cannot index outside the bitmap.
        for (int row = std::max(range.top(), 0); row <= std::min(range.bottom(), rowCount - 1); ++row)
            selected[static_cast<std::size_t>(row)] = true;
    }
    std::vector<int> rows;
    for (std::size_t row = 0; row < selected.size(); ++row)
        if (selected[row])
            rows.push_back(static_cast<int>(row));
    return rows;
}

// partialOK is ignored.
bool CListCtrl::EnsureVisible(int row, bool) {
    ListView* v = View(this);
    if (!v || row < 0 || row >= GetItemCount())
        return false;
    v->scrollTo(Model()->index(row, 0), QAbstractItemView::EnsureVisible);
    return true;
}

int CListCtrl::GetTopIndex() const {
    ListView* v = View(this);
    if (!v)
        return 0;
    // The row under the viewport's pixel (1, 1) is the first shown; an empty list gives 0.
    const QModelIndex top = v->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListCtrl::GetCountPerPage() const {
    ListView* v = View(this);
    // With no rows, a row's height is taken as the font height plus 2: a 200-pixel viewport with a
    // 14-pixel font gives 200 / 16 = 12.
    if (!v || GetItemCount() == 0)
        return v ? v->viewport()->height() / std::max(1, v->fontMetrics().height() + 2) : 0;
    // Otherwise the top row's real height is used, at least 1 so the division is defined.
    const int rowHeight = std::max(1, v->visualRect(Model()->index(GetTopIndex(), 0)).height());
    return v->viewport()->height() / rowHeight;
}

bool CListCtrl::GetItemRect(int row, CRect* rect, int) const {
    ListView* v = View(this);
    if (!v || row < 0 || row >= GetItemCount() || Model()->columnCount() == 0)
        return false;
    QRect r = v->visualRect(Model()->index(row, 0));
    const int last = Model()->columnCount() - 1;
    r = r.united(v->visualRect(Model()->index(row, last)));
    // The rectangle starts at column 0's left edge even when scrolled: with a 30-pixel horizontal
    // scroll and columns of 100 and 50, it spans x from -30 to 120 in the viewport.
    r.setLeft(-v->horizontalScrollBar()->value());
    int width = 0;
    for (int c = 0; c <= last; ++c)
        width += v->columnWidth(c);
    r.setWidth(width);
    // Moved into client coordinates, below the header.
    const CPoint tl = v->ToClient(r.topLeft());
    *rect = {tl.x, tl.y, tl.x + r.width(), tl.y + r.height()};
    return true;
}

bool CListCtrl::GetSubItemRect(int row, int column, int code, CRect* rect) const {
    ListView* v = View(this);
    if (!v || column < 0 || column >= Model()->columnCount() || !GetItemRect(row, rect, code))
        return false;
    // Adds the widths of earlier columns: for column 1 in the example above, left is the item's
    // left + 100 and right its left + 150.
    int left = rect->left;
    for (int c = 0; c < column; ++c)
        left += v->columnWidth(c);
    rect->left = left;
    rect->right = left + v->columnWidth(column);
    return true;
}

void CListCtrl::GetClientRect(CRect* rect) const {
    *rect = {};
    if (ListView* v = View(this)) {
        // A list that was never shown has not laid out its viewport yet.
        if (v->testAttribute(Qt::WA_PendingResizeEvent)) {
            // Sending the pending resize makes the view lay out its header and viewport now, so
            // the geometry read below is real.
            QResizeEvent resize(v->size(), QSize());
            QCoreApplication::sendEvent(v, &resize);
        }
        // The rectangle runs from the view's origin to the viewport's far corner, so it includes
        // the header: a 200-pixel viewport under a 20-pixel header gives a bottom of 220.
        const QRect vp = v->viewport()->geometry();
        *rect = {0, 0, vp.right() + 1, vp.bottom() + 1};
    }
}

bool CListCtrl::Scroll(CSize size) {
    ListView* v = View(this);
    if (!v)
        return false;
    // Both amounts are added to the scroll bars, which clamp the result to their ranges.
    v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value() + size.cx);
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->value() + size.cy);
    return true;
}

bool CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR sortParam) {
    ui::ListModel* m = Model();
    if (!m || !compare)
        return false;
    // Item data is copied first, so the comparator sees each row through its original index while
    // the order is built.
    std::vector<LPARAM> data(m->rowCount());
    for (int r = 0; r < m->rowCount(); ++r)
        data[r] = static_cast<LPARAM>(m->At(r)->data);
    // compare(a, b) < 0 puts a first; rows it calls equal keep their order.
    const auto order = MergeSortedOrder(m->rowCount(), [&](int a, int b) {
        return compare(data[a], data[b], static_cast<LPARAM>(sortParam)) < 0;
    });
    m->Reorder(order);
    return true;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
    ListView* v = View(this);
    if (!v)
        return nullptr;
    // header_ wraps the view's header widget, and is attached again when the view's header is
    // another widget.
    if (header_.GetSafeHwnd() != v->header())
        header_.AttachWidget(v->header(), nullptr, false);
    return &header_;
}

unsigned CListCtrl::SetExtendedStyle(unsigned exStyle) {
    // The style is stored even without a view; only LVS_EX_GRIDLINES changes the look, and focus
    // always spans every column.
    const unsigned old = exStyle_;
    exStyle_ = exStyle;
    if (ListView* v = View(this)) {
        v->setAllColumnsShowFocus(true);
        // Styled items draw their own selection: without colours of their
        // own a selected row's text would vanish into its background.
        v->setStyleSheet((exStyle & LVS_EX_GRIDLINES)
                             ? QStringLiteral("QTreeView::item { border-right: 1px solid palette(midlight); "
                                              "border-bottom: 1px solid palette(midlight); }"
                                              "QTreeView::item:selected { background: palette(highlight); "
                                              "color: palette(highlighted-text); }")
                             : QString());
    }
    return old;
}

QWidget* CListCtrl::Build(const ui::ControlTemplate& c, ui::BuildContext& ctx) {
    auto* view = new ListView(ctx.parent, ctx.dialog);
    auto* model = new ui::ListModel(view, ctx.dialog);
    model->SetView(view);
    view->setModel(model);
    // Template flags: single selection, the sort order kept as a property for InsertItem, a hidden
    // header and when clicks are told.
    view->setSelectionMode(c.Has("single") ? QAbstractItemView::SingleSelection
                                           : QAbstractItemView::ExtendedSelection);
    view->setProperty(ui::property::kSort, c.Has("sortascending")    ? "ascending"
                                           : c.Has("sortdescending") ? "descending"
                                                                     : "");
    if (c.Has("nocolumnheader"))
        view->header()->hide();
    view->SetClickAfterSelect(c.Has("clickafterselect"));
    CWnd* dialog = ctx.dialog;
    // A header click tells the dialog LVN_COLUMNCLICK with the clicked column.
    QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [dialog, view](int column) {
        ui::SendNotify(dialog, view, ui::Note(LVN_COLUMNCLICK, -1, column));
    });
    // Each row is told through its column-0 index, deselected rows before selected ones, so an
    // owner sees a moved selection leave before it arrives.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [dialog, view](const QItemSelection& selected, const QItemSelection& deselected) {
                         for (const auto& range : {deselected, selected})
                             for (const QModelIndex& i : range.indexes())
                                 if (i.column() == 0)
                                     ui::SendNotify(dialog, view, ui::Note(LVN_ITEMCHANGED, i.row()));
                     });
    return view;
}
