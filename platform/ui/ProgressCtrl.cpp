#include "ui/ProgressCtrl.h"

#include <QProgressBar>
#include <QVariant>

#include <algorithm>

namespace {
QProgressBar* Bar(const CWnd* w) {
    return qobject_cast<QProgressBar*>(w->GetSafeHwnd());
}
} // namespace

// Qt shows an empty range as a busy animation, Windows as an empty bar: the
// bar gets one step and the range as set is kept beside it.
void CProgressCtrl::SetRange32(int lower, int upper) {
    QProgressBar* b = Bar(this);
    if (!b)
        return;
    b->setProperty("quorixUpper", upper);
    b->setRange(lower, std::max(upper, lower + 1));
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    QProgressBar* b = Bar(this);
    lower = b ? b->minimum() : 0;
    const QVariant set = b ? b->property("quorixUpper") : QVariant();
    upper = set.isValid() ? set.toInt() : b ? b->maximum() : 0;
}

int CProgressCtrl::SetPos(int pos) {
    QProgressBar* b = Bar(this);
    if (!b)
        return 0;
    const int old = GetPos();
    int lower = 0, upper = 0;
    GetRange(lower, upper);
    b->setValue(std::clamp(pos, lower, std::max(lower, upper)));
    return old;
}

int CProgressCtrl::GetPos() const {
    QProgressBar* b = Bar(this);
    return b ? std::max(b->value(), b->minimum()) : 0;
}

QWidget* CProgressCtrl::Build(const ui::ControlTemplate&, ui::BuildContext& ctx) {
    auto* bar = new QProgressBar(ctx.parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}
