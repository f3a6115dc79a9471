/*
 * Links a list's Qt header with a CHeaderCtrl object. ListHeaderView keeps a format for each
 * section beside Qt's sizes and titles, and CHeaderCtrl reads and writes both through the HDITEM
 * masks. SubclassWindow makes the object the view's drawer; after that, sections whose format has
 * HDF_OWNERDRAW are painted by the object's DrawItem through a CDC wrapping the painter.
 */
#include "ui/HeaderCtrl.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include "ui/Text.h"

namespace ui {

ListHeaderView::ListHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int ListHeaderView::Format(int section) const {
    // Sections past the stored formats report 0, left-aligned text, so formats_ may be shorter
    // than count().
    return section >= 0 && section < static_cast<int>(formats_.size()) ? formats_[section] : 0;
}

void ListHeaderView::SetFormat(int section, int format) {
    if (section < 0)
        return;
    if (section >= static_cast<int>(formats_.size()))
        formats_.resize(section + 1, 0);
    formats_[section] = format;
    viewport()->update();
}

void ListHeaderView::InsertFormat(int section, int format) {
    // An out-of-range position is clamped, so the format lands at the front or the back, and the
    // formats after it move up by one.
    section = std::clamp(section, 0, static_cast<int>(formats_.size()));
    formats_.insert(formats_.begin() + section, format);
}

void ListHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!drawer_ || !(Format(logicalIndex) & HDF_OWNERDRAW)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    painter->save();
    painter->setFont(font());
    CDC dc(painter);
    DRAWITEMSTRUCT draw;
    draw.pDC = &dc;
    draw.itemID = logicalIndex;
    draw.itemState = (option.state & QStyle::State_Sunken) ? ODS_SELECTED : 0;
    // QRect's right and bottom are inclusive while CRect's lie one past the edge, hence the +1.
    draw.rcItem = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    drawer_->DrawItem(&draw);
    painter->restore();
}

} // namespace ui

namespace {
ui::ListHeaderView* View(const CWnd* w) {
    return dynamic_cast<ui::ListHeaderView*>(w->GetSafeHwnd());
}
} // namespace

CHeaderCtrl::~CHeaderCtrl() {
    // The view is cleared only while this object is still its drawer, so a header object that took
    // over later keeps its hold.
    if (ui::ListHeaderView* v = View(this); v && v->Drawer() == this)
        v->SetDrawer(nullptr);
}

int CHeaderCtrl::GetItemCount() const {
    ui::ListHeaderView* v = View(this);
    return v ? v->count() : 0;
}

bool CHeaderCtrl::GetItem(int index, HDITEM* item) const {
    ui::ListHeaderView* v = View(this);
    if (!v || index < 0 || index >= v->count())
        return false;
    if (item->mask & HDI_WIDTH)
        item->cxy = v->sectionSize(index);
    if (item->mask & HDI_FORMAT)
        item->fmt = v->Format(index);
    if (item->mask & HDI_TEXT)
        item->text = ui::FromQt(v->model()->headerData(index, Qt::Horizontal).toString());
    return true;
}

bool CHeaderCtrl::SetItem(int index, const HDITEM* item) {
    ui::ListHeaderView* v = View(this);
    if (!v || index < 0 || index >= v->count())
        return false;
    if (item->mask & HDI_WIDTH)
        v->resizeSection(index, item->cxy);
    if (item->mask & HDI_FORMAT)
        v->SetFormat(index, item->fmt);
    if (item->mask & HDI_TEXT)
        v->model()->setHeaderData(index, Qt::Horizontal, ui::ToQt(item->text));
    return true;
}

bool CHeaderCtrl::GetItemRect(int index, CRect* rect) const {
    ui::ListHeaderView* v = View(this);
    if (!v || index < 0 || index >= v->count())
        return false;
    const int left = v->sectionViewportPosition(index);
    *rect = {left, 0, left + v->sectionSize(index), v->height()};
    return true;
}

bool CHeaderCtrl::SubclassWindow(QWidget* headerWindow) {
    auto* v = dynamic_cast<ui::ListHeaderView*>(headerWindow);
    if (!v)
        return false;
    AttachWidget(v, nullptr, false);
    v->SetDrawer(this);
    return true;
}
