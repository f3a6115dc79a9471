#pragma once
// Edit controls: one line (with a length limit, upper-case or digits-only
// input) or several lines.
#include <string>

#include "ui/ControlFactory.h"

class CEdit : public CWnd {
  public:
    // A one-line edit as a child of parent, placed in its client coordinates.
    bool Create(const CRect& rect, CWnd* parent, int id);
    // On a multi-line edit -1 stands for the end of the text.
    void SetSel(int start, int end);
    // Puts text in place of the selection (at the caret when none) and
    // scrolls the caret into view: SetSel(-1, -1) first appends.
    void ReplaceSel(const std::string& text);

    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);

  protected:
    // After Create made the window.
    virtual void OnCreate() {}
    // After every change the user made to the text (typing, deleting, pasting).
    virtual void OnUserChange() {}

    void OnAttached() override;
};
