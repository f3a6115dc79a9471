/*
 * Puts a Qt scroll bar behind the scroll-bar control calls. Range and position go straight to the
 * QScrollBar, and Build connects its user actions and the release of its slider to SB_NOTIFY
 * notifications sent to the dialog.
 */
#include "ui/ScrollBar.h"

#include <QScrollBar>

namespace {
QScrollBar* Bar(const CWnd* w) {
    return qobject_cast<QScrollBar*>(w->GetSafeHwnd());
}

// Maps a Qt slider action to the request code it reports; drags and jumps to either end all report
// SB_THUMBTRACK.
int RequestCode(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    default:
        return SB_THUMBTRACK;
    }
}
} // namespace

void CScrollBar::SetScrollRange(int minPos, int maxPos, bool) {
    if (QScrollBar* b = Bar(this))
        b->setRange(minPos, maxPos);
}

void CScrollBar::GetScrollRange(int* minPos, int* maxPos) const {
    QScrollBar* b = Bar(this);
    *minPos = b ? b->minimum() : 0;
    *maxPos = b ? b->maximum() : 0;
}

int CScrollBar::SetScrollPos(int pos, bool) {
    QScrollBar* b = Bar(this);
    if (!b)
        return 0;
    const int old = b->value();
    const QSignalBlocker quiet(b); // a position set by the program is no user move
    b->setValue(pos);
    return old;
}

int CScrollBar::GetScrollPos() const {
    QScrollBar* b = Bar(this);
    return b ? b->value() : 0;
}

QWidget* CScrollBar::Build(const ui::ControlTemplate& c, ui::BuildContext& ctx) {
    // The orientation comes from the template's vert flag; without it the bar is horizontal.
    auto* bar = new QScrollBar(c.Has("vert") ? Qt::Vertical : Qt::Horizontal, ctx.parent);
    CWnd* dialog = ctx.dialog;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [dialog, bar](int action) {
        // SliderNoAction carries no request, so nothing is sent.
        if (action == QAbstractSlider::SliderNoAction)
            return;
        // The action runs before the value changes: report the value it gives.
        const int pos = bar->sliderPosition();
        NotifyInfo info = ui::Note(SB_NOTIFY);
        info.scrollCode = RequestCode(action);
        info.scrollPos = pos;
        ui::SendNotify(dialog, bar, info);
    });
    // Releasing the dragged thumb reports SB_ENDSCROLL with the settled value, after the
    // SB_THUMBTRACK reports sent during the drag.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [dialog, bar] {
        NotifyInfo info = ui::Note(SB_NOTIFY);
        info.scrollCode = SB_ENDSCROLL;
        info.scrollPos = bar->value();
        ui::SendNotify(dialog, bar, info);
    });
    return bar;
}
