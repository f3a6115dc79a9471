#pragma once
// Push buttons, check boxes, radio buttons and group boxes.
#include "ui/ControlFactory.h"

class CButton : public CWnd {
  public:
    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);
};
