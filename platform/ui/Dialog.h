#pragma once
// Dialogs built from a template: modal (DoModal returns IDOK or IDCANCEL;
// modal loops nest) or modeless (Create; several may be open, each ends with
// DestroyWindow and may free itself in PostNcDestroy). A modeless dialog is
// destroyed with the window of its owner.
#include <memory>

#include "core/MessageBox.h"
#include "ui/DataExchange.h"
#include "ui/DialogTemplate.h"
#include "ui/DialogUnits.h"
#include "ui/Wnd.h"

class QEventLoop;

namespace ui {
// The Qt flags of a top-level window with these style bits.
Qt::WindowFlags TopLevelWindowFlags(unsigned style);
// Gives a top-level window the flags of its style bits, keeping it shown.
void ApplyTopLevelStyle(QWidget* window, unsigned style);
} // namespace ui

class CDialog : public CWnd {
  public:
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Modeless: the window is shown at once; false when it cannot be made.
    bool Create(int templateId = 0, CWnd* parent = nullptr);
    void EndDialog(int result);
    // true: controls to members (with validation); false: members to controls.
    bool UpdateData(bool saveAndValidate = true);

    const ui::DialogTemplate* Template() const { return ui::FindDialogTemplate(templateId_); }

  protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }
    void OnClose() override { OnCancel(); }
    void OnUnmappedNotify(NotifyInfo& info) override;
    void OnStyleChanged() override;

    // Builds the window and its controls from the template: a top-level
    // window, or a child of container (property pages).
    bool CreateFromTemplate(QWidget* owner, QWidget* container);

  private:
    int templateId_;
    CWnd* parentWnd_;
    int result_ = IDCANCEL;
    bool ended_ = false;
    QEventLoop* loop_ = nullptr;
};
