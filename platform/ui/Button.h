#pragma once
// Push buttons, check boxes, radio buttons and group boxes.
#include "ui/ControlFactory.h"

class CButton : public CWnd {
  public:
    int GetCheck() const;
    void SetCheck(int check);
    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);
};
