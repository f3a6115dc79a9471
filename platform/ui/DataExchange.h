#pragma once
// Dialog data exchange in both directions: "members to controls" fills the
// controls, "controls to members" reads them back and validates, stopping at
// the first control in error with the class library's message and the focus
// on that control.
#include <string>

class CWnd;

class CDataExchange {
  public:
    CDataExchange(CWnd* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    bool m_bSaveAndValidate; // true: controls to members
    // The control the next validation refers to.
    void PrepareCtrl(int id) { lastId_ = id; }
    int LastControl() const { return lastId_; }
    // Reports nothing itself: the caller showed the message. Ends the exchange.
    [[noreturn]] void Fail();

  private:
    int lastId_ = 0;
};

// Thrown by Fail and caught by UpdateData.
struct DataExchangeFailure {};

// Binds control to the template's control id; throws std::logic_error when the
// template has none of that id.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// "Please enter an integer." for anything but an optionally signed whole
// number in the int range, with blanks around it.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_CBString(CDataExchange* pDX, int id, std::string& value);
// Towards the controls it limits the edit; back it refuses longer texts with
// "Enter no more than %d characters."
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars);

namespace ui {
// The class library's reading of a whole number; false when it is not one.
bool ParseDialogInt(const std::string& text, int& value);
bool ParseDialogDouble(const std::string& text, double& value);
} // namespace ui
