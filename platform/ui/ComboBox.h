#pragma once
// Combo boxes: drop-down (the text can be typed) and drop-down list.
#include <string>

#include "ui/ControlFactory.h"

constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
  public:
    int AddString(const std::string& text); // sorted when the template says so
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index); // -1 clears the selection
    void GetLBText(int index, std::string& text) const;
    std::string GetLBText(int index) const;
    int FindStringExact(int startAfter, const std::string& text) const; // ignoring ASCII case
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;

    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);
};
