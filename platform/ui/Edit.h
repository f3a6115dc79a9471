#pragma once
// Edit controls: one line (with a length limit, upper-case or digits-only
// input) or several lines.
#include <string>

#include "ui/ControlFactory.h"

class CEdit : public CWnd {
  public:
    // A one-line edit as a child of parent, placed in its client coordinates.
    bool Create(const CRect& rect, CWnd* parent, int id);
    void SetSel(int start, int end);

    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);

  protected:
    // After Create made the window.
    virtual void OnCreate() {}
    // After every change the user made to the text (typing, deleting, pasting).
    virtual void OnUserChange() {}

    void OnAttached() override;
};
