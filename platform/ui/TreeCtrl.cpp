/*
 * Adapts QTreeWidget to a handle-based tree interface in which a handle is the item's own pointer.
 * Each item keeps its two image indexes and an expanded-once flag in data roles of column 0.
 * TreeView turns Qt's expand, collapse and current-item signals into notifications to the dialog
 * given at Build. Expand goes through SetExpandedQuietly and Notify so that only a first
 * programmatic expansion is announced.
 */
#include "ui/TreeCtrl.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "ui/Text.h"

namespace {

// Custom roles on column 0: the normal and selected image indexes used to swap icons, and whether
// the item has been expanded and announced.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kExpandedOnceRole = Qt::UserRole + 3;

class TreeView : public QTreeWidget {
  public:
    TreeView(QWidget* parent, CWnd* dialog) : QTreeWidget(parent), dialog_(dialog) {
        setHeaderHidden(true);
        setColumnCount(1);
        setRootIsDecorated(false);
        setExpandsOnDoubleClick(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        // The single column sizes to its longest text instead of stretching to the view's width.
        header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        header()->setStretchLastSection(false);
        connect(this, &QTreeWidget::itemExpanded, this,
                [this](QTreeWidgetItem* i) { Expanded(i, TVE_EXPAND); });
        connect(this, &QTreeWidget::itemCollapsed, this,
                [this](QTreeWidgetItem* i) { Expanded(i, TVE_COLLAPSE); });
        // Swaps the old current item back to its normal image and the new one to its selected
        // image, then reports the change, including one caused by SelectItem.
        connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
            // The item that was current may be on its way out: find it by index.
            if (QTreeWidgetItem* before = current_.isValid() ? itemFromIndex(current_) : nullptr)
                UpdateIcon(before, false);
            current_ = now ? QPersistentModelIndex(indexFromItem(now)) : QPersistentModelIndex();
            if (now)
                UpdateIcon(now, true);
            NotifyInfo info = ui::Note(TVN_SELCHANGED);
            info.hItem = reinterpret_cast<HTREEITEM>(now);
            ui::SendNotify(dialog_, this, info);
        });
    }

    void UpdateIcon(QTreeWidgetItem* item, bool selected) {
        item->setIcon(0, images.Icon(item->data(0, selected ? kSelectedImageRole : kImageRole).toInt()));
    }

    // Expands or collapses without the notification the user's action gives.
    void SetExpandedQuietly(QTreeWidgetItem* item, bool expanded) {
        // Qt emits itemExpanded and itemCollapsed while setExpanded runs, so Expanded sees quiet_
        // set and sends nothing.
        quiet_ = true;
        item->setExpanded(expanded);
        quiet_ = false;
    }

    void Notify(QTreeWidgetItem* item, unsigned action) {
        // The flag is set before sending, so a handler asking GetItemState already sees
        // TVIS_EXPANDEDONCE; a collapse sets it too.
        item->setData(0, kExpandedOnceRole, true);
        NotifyInfo info;
        info.code = TVN_ITEMEXPANDED;
        info.hItem = reinterpret_cast<HTREEITEM>(item);
        info.action = static_cast<int>(action);
        info.state = item->isExpanded() ? TVIS_EXPANDED : 0;
        ui::SendNotify(dialog_, this, info);
    }

    CImageList images;

  private:
    // The user's expand and collapse are announced every time, not only the first.
    void Expanded(QTreeWidgetItem* item, unsigned action) {
        if (!quiet_)
            Notify(item, action);
    }
    CWnd* dialog_;
    bool quiet_ = false;
    QPersistentModelIndex current_;
};

TreeView* View(const CWnd* w) {
    // Null when the control has no widget yet or it is not a TreeView; the methods that need the
    // view then fail.
    return dynamic_cast<TreeView*>(w->GetSafeHwnd());
}
QTreeWidgetItem* Item(HTREEITEM h) {
    return reinterpret_cast<QTreeWidgetItem*>(h);
}
HTREEITEM Handle(QTreeWidgetItem* i) {
    return reinterpret_cast<HTREEITEM>(i);
}

} // namespace

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    TreeView* v = View(this);
    if (!v)
        return nullptr;
    auto* item = new QTreeWidgetItem(QStringList{ui::ToQt(text)});
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    item->setData(0, kExpandedOnceRole, false);
    item->setIcon(0, v->images.Icon(image));
    // A null parent or TVI_ROOT means the top level and a null after or TVI_LAST appends; an after
    // that is not a child of owner gives index -1, so the item goes first.
    QTreeWidgetItem* owner = parent == TVI_ROOT || !parent ? v->invisibleRootItem() : Item(parent);
    if (after == TVI_LAST || !after)
        owner->addChild(item);
    else
        owner->insertChild(owner->indexOfChild(Item(after)) + 1, item);
    return Handle(item);
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after) {
    return InsertItem(text, 0, 0, parent, after);
}

bool CTreeCtrl::DeleteItem(HTREEITEM item) {
    if (!View(this) || !item || item == TVI_ROOT)
        return false;
    // Deleting the item removes it and all its descendants from the tree; their handles must not
    // be used after this.
    delete Item(item);
    return true;
}

bool CTreeCtrl::DeleteAllItems() {
    TreeView* v = View(this);
    if (!v)
        return false;
    v->clear();
    return true;
}

unsigned CTreeCtrl::GetCount() const {
    TreeView* v = View(this);
    if (!v)
        return 0;
    unsigned n = 0;
    for (QTreeWidgetItemIterator it(v); *it; ++it)
        ++n;
    return n;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    TreeView* v = View(this);
    return v && v->topLevelItemCount() ? Handle(v->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    TreeView* v = View(this);
    if (!v)
        return nullptr;
    QTreeWidgetItem* owner = item == TVI_ROOT || !item ? v->invisibleRootItem() : Item(item);
    return owner->childCount() ? Handle(owner->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    TreeView* v = View(this);
    if (!v || !item || item == TVI_ROOT)
        return nullptr;
    QTreeWidgetItem* i = Item(item);
    QTreeWidgetItem* owner = i->parent() ? i->parent() : v->invisibleRootItem();
    const int next = owner->indexOfChild(i) + 1;
    return next < owner->childCount() ? Handle(owner->child(next)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    // A top-level item has no parent item and gives null, not TVI_ROOT.
    return item && item != TVI_ROOT ? Handle(Item(item)->parent()) : nullptr;
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
    return item && item != TVI_ROOT ? ui::FromQt(Item(item)->text(0)) : std::string();
}

bool CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text) {
    if (!item || item == TVI_ROOT)
        return false;
    Item(item)->setText(0, ui::ToQt(text));
    return true;
}

unsigned CTreeCtrl::GetItemState(HTREEITEM item, unsigned mask) const {
    if (!item || item == TVI_ROOT)
        return 0;
    QTreeWidgetItem* i = Item(item);
    unsigned state = 0;
    if (i->isExpanded())
        state |= TVIS_EXPANDED;
    if (i->data(0, kExpandedOnceRole).toBool())
        state |= TVIS_EXPANDEDONCE;
    if (i->isSelected())
        state |= TVIS_SELECTED;
    return state & mask;
}

bool CTreeCtrl::Expand(HTREEITEM item, unsigned code) {
    TreeView* v = View(this);
    if (!v || !item || item == TVI_ROOT)
        return false;
    QTreeWidgetItem* i = Item(item);
    // TVE_EXPAND is tested first, so a code with both bits expands.
    if (code & TVE_EXPAND) {
        // A childless item cannot expand: nothing is sent and its expanded-once flag stays clear,
        // so children must be inserted before Expand.
        if (i->childCount() == 0)
            return false;
        const bool first = !i->data(0, kExpandedOnceRole).toBool();
        v->SetExpandedQuietly(i, true);
        // As the system's tree: only the first expansion is announced.
        if (first)
            v->Notify(i, TVE_EXPAND);
        return true;
    }
    if (code & TVE_COLLAPSE) {
        v->SetExpandedQuietly(i, false);
        // With TVE_COLLAPSERESET (code 0x8001 together with TVE_COLLAPSE) the children are deleted
        // and the flag cleared, so the next Expand announces again.
        if (code & TVE_COLLAPSERESET) {
            qDeleteAll(i->takeChildren());
            i->setData(0, kExpandedOnceRole, false);
        }
        return true;
    }
    return false;
}

bool CTreeCtrl::SelectItem(HTREEITEM item) {
    TreeView* v = View(this);
    if (!v)
        return false;
    // Null or TVI_ROOT clears the current item; either way the view sends TVN_SELCHANGED if the
    // current item changes.
    v->setCurrentItem(item && item != TVI_ROOT ? Item(item) : nullptr);
    return true;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    TreeView* v = View(this);
    return v ? Handle(v->currentItem()) : nullptr;
}

bool CTreeCtrl::EnsureVisible(HTREEITEM item) {
    TreeView* v = View(this);
    if (!v || !item || item == TVI_ROOT)
        return false;
    v->scrollToItem(Item(item));
    return true;
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int) {
    CImageList* old = imageList_;
    // The pointer is kept even without a view, so GetImageList returns it; the kind argument is
    // not used.
    imageList_ = list;
    if (TreeView* v = View(this)) {
        if (list)
            v->images.Attach(*list);
        else
            v->images.Detach();
    }
    return old;
}

CImageList* CTreeCtrl::GetImageList(int) const {
    return imageList_;
}

QWidget* CTreeCtrl::Build(const ui::ControlTemplate&, ui::BuildContext& ctx) {
    return new TreeView(ctx.parent, ctx.dialog);
}
