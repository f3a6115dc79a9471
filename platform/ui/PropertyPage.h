#pragma once
// A page of a property sheet. Its window is made the first time the page is
// shown and destroyed when the sheet closes. The sheet asks it before it is
// shown (OnSetActive) and left (OnKillActive), either may refuse, and on
// Close every page that has a window gets OnApply, which may refuse too.
#include "ui/Dialog.h"

constexpr unsigned PSP_USETITLE = 0x0008;

// The part of the page header the sheet reads.
struct PROPSHEETPAGE {
    unsigned dwFlags = 0;
    const char* pszTitle = nullptr; // the caller keeps the text alive
};

class CPropertySheet;

class CPropertyPage : public CDialog {
  public:
    explicit CPropertyPage(int templateId);
    ~CPropertyPage() override;

    PROPSHEETPAGE m_psp;

    virtual BOOL OnSetActive();  // refresh the controls, except on the first showing
    virtual BOOL OnKillActive(); // controls to members
    virtual BOOL OnApply();      // OnOK, then TRUE
    virtual BOOL OnQueryCancel() { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}

    // The tab caption: the header's title when it says so, else the template's.
    std::string GetTitle() const;
    CPropertySheet* GetSheet() const { return sheet_; }

  private:
    friend class CPropertySheet;
    bool CreatePageWindow(QWidget* container);
    void DestroyPageWindow() { DestroyWindowNow(); }
    CPropertySheet* sheet_ = nullptr;
    bool firstActive_ = true;
};
