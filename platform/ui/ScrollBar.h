#pragma once
// Scroll bars. A move by the user reaches the dialog as SB_NOTIFY with the
// request code and the new position.
#include "ui/ControlFactory.h"

class CScrollBar : public CWnd {
  public:
    void SetScrollRange(int minPos, int maxPos, bool redraw = true);
    void GetScrollRange(int* minPos, int* maxPos) const;
    int SetScrollPos(int pos, bool redraw = true); // returns the previous position
    int GetScrollPos() const;
    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);
};
