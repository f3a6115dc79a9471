/*
 * A progress-bar control whose range and position calls act on the Qt bar that Build creates.
 */
#pragma once
// Progress bars.
#include "ui/ControlFactory.h"

class CProgressCtrl : public CWnd {
  public:
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos); // returns the previous position
    int GetPos() const;
    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);
};
