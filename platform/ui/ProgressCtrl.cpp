#include "ui/ProgressCtrl.h"

#include <QProgressBar>

namespace {
QProgressBar* Bar(const CWnd* w) {
    return qobject_cast<QProgressBar*>(w->GetSafeHwnd());
}
} // namespace

void CProgressCtrl::SetRange32(int lower, int upper) {
    if (QProgressBar* b = Bar(this))
        b->setRange(lower, upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    QProgressBar* b = Bar(this);
    lower = b ? b->minimum() : 0;
    upper = b ? b->maximum() : 0;
}

int CProgressCtrl::SetPos(int pos) {
    QProgressBar* b = Bar(this);
    if (!b)
        return 0;
    const int old = GetPos();
    b->setValue(std::clamp(pos, b->minimum(), b->maximum()));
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
