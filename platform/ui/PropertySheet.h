#pragma once
// A property sheet: a window with a tab per page and the buttons OK, Cancel,
// Apply and Help below. It does not own its pages. DoModal runs it in a
// loop of its own without blocking other top-level windows (the modeless
// dialogs its pages open).
#include <string>
#include <vector>

#include "ui/PropertyPage.h"

class QTabWidget;

constexpr int ID_APPLY_NOW = 0x3021;
constexpr int IDHELP = 9;

class CPropertySheet : public CWnd {
  public:
    // The sheet is a top-level window of its own, whatever the parent.
    explicit CPropertySheet(const std::string& caption, CWnd* parent = nullptr, int selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return active_; }
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

    // IDOK when closed with OK (after every page applied), else IDCANCEL.
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    // Presses OK: the active page must let go and every page must apply.
    bool PressOK();

  protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    void OnClose() override;
    void OnUnmappedNotify(NotifyInfo& info) override;
    void OnStyleChanged() override;

  private:
    bool Activate(int index);
    void OnTabChanged(int index);
    bool ApplyAll();
    void Cancel();
    void Layout();

    std::string caption_;
    int selectPage_;
    std::vector<CPropertyPage*> pages_;
    std::vector<QWidget*> placeholders_;
    QTabWidget* tabs_ = nullptr;
    int active_ = -1;
    bool switching_ = false;
    int result_ = IDCANCEL;
    bool ended_ = false;
    class QEventLoop* loop_ = nullptr;
};
