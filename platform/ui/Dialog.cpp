/*
 * Builds dialogs from templates and runs them modal or modeless. CreateFromTemplate makes the
 * window, creates each control, sizes the window and attaches it; DoModal then runs OnInitDialog
 * and a nested event loop until EndDialog exits it, while Create shows the window at once. Button
 * clicks arrive as WM_COMMAND, which the constructor turns into BN_CLICKED notifications; unmapped
 * IDOK and IDCANCEL clicks reach OnOK and OnCancel, and OnOK ends the dialog only when reading the
 * controls back succeeds.
 */
#include "ui/Dialog.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>

#include "ui/ControlFactory.h"
#include "ui/ModalOwner.h"
#include "ui/Text.h"

namespace {

// Keys and the close box of a dialog go to its owner's OnOK and OnCancel.
class DialogWindow : public QDialog {
  public:
    DialogWindow(QWidget* owner, CDialog* dialog) : QDialog(owner), dialog_(dialog) {}
    // Enter, Escape and the close box take the same WM_COMMAND path as the OK and Cancel buttons,
    // so overrides of OnOK and OnCancel see them too.
    void accept() override { dialog_->SendMessage(WM_COMMAND, IDOK); }
    void reject() override { dialog_->SendMessage(WM_COMMAND, IDCANCEL); }

  private:
    CDialog* dialog_;
};

} // namespace

Qt::WindowFlags ui::TopLevelWindowFlags(unsigned style) {
    // No maximise hint is ever set; a minimise button appears only with WS_MINIMIZEBOX.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

void ui::ApplyTopLevelStyle(QWidget* window, unsigned style) {
    if (!window || !window->isWindow())
        return;
    // In Qt, changing the flags of a shown window hides it, so a window that was visible is shown
    // again.
    const bool visible = window->isVisible();
    window->setWindowFlags(TopLevelWindowFlags(style));
    if (visible)
        window->show();
}

CDialog::CDialog(int templateId, CWnd* parent) : templateId_(templateId), parentWnd_(parent) {
    // The command's WPARAM is the id of the control that sent it.
    MapMessage(WM_COMMAND, [this](WPARAM id, LPARAM) -> LRESULT {
        NotifyInfo info;
        info.idFrom = static_cast<int>(id);
        info.code = BN_CLICKED;
        Notify(info);
        return 0;
    });
}

CDialog::~CDialog() = default;

bool CDialog::CreateFromTemplate(QWidget* owner, QWidget* container) {
    const ui::DialogTemplate* tpl = Template();
    if (!tpl)
        return false;
    QWidget* window = container ? new QWidget(container) : new DialogWindow(owner, this);
    ui::MarkAsDialog(window);
    ui::SetControlId(window, templateId_);
    const QFont font = ui::DialogFont(tpl->fontSize);
    window->setFont(font);
    // Controls and the window's own size share these base units, so both scale with the dialog
    // font.
    ui::BuildContext ctx{window, this, ui::BaseUnitsOf(font)};
    for (const auto& control : tpl->controls)
        ui::CreateControl(control, ctx);
    window->setFixedSize(ui::DluToPixelsX(tpl->cx, ctx.units), ui::DluToPixelsY(tpl->cy, ctx.units));
    if (!container) {
        if (tpl->Has("minimizebox"))
            ModifyStyle(0, WS_MINIMIZEBOX);
        window->setWindowFlags(ui::TopLevelWindowFlags(GetStyle()));
    }
    AttachWidget(window, nullptr, true);
    window->setWindowTitle(ui::ToQt(tpl->caption));
    // Resets the outcome so an object reused for another DoModal starts not ended, with Cancel as
    // its answer.
    ended_ = false;
    result_ = IDCANCEL;
    return true;
}

INT_PTR CDialog::DoModal() {
    const ui::ModalOwner returnTo(parentWnd_ && parentWnd_->IsWindow() ? parentWnd_->GetSafeHwnd() : nullptr);
    QWidget* owner = returnTo.Window();
    if (!CreateFromTemplate(owner, nullptr))
        return -1;
    QWidget* window = GetSafeHwnd();
    if (owner)
        window->setWindowModality(Qt::WindowModal);
    OnInitDialog();
    // OnInitDialog may already call EndDialog; then no loop runs and result_ keeps that answer. A
    // "hidden" template still runs the loop, with the window not shown.
    if (!ended_ && IsWindow()) {
        if (!Template()->Has("hidden"))
            window->show();
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    // The window goes only after the loop returns; result_ stays in the object, so it is still
    // returned afterwards.
    DestroyWindowNow();
    return result_;
}

bool CDialog::Create(int templateId, CWnd* parent) {
    if (templateId)
        templateId_ = templateId;
    if (parent)
        parentWnd_ = parent;
    if (!CreateFromTemplate(nullptr, nullptr))
        return false;
    // Owned by the owner's window but not a child of it, so the owner's
    // modal dialogs never block it; it goes when that window goes.
    if (parentWnd_ && parentWnd_->IsWindow())
        QObject::connect(parentWnd_->GetSafeHwnd()->window(), &QObject::destroyed, EventContext(),
                         [this] { DestroyWindowNow(); });
    OnInitDialog();
    if (IsWindow())
        GetSafeHwnd()->show();
    return true;
}

void CDialog::EndDialog(int result) {
    // Without a running loop, as for a modeless dialog, ending only hides the window; it stays
    // until destroyed.
    result_ = result;
    ended_ = true;
    // The window stays until the modal loop returns; drivers and tests
    // that act from inside that loop see the end here.
    if (IsWindow())
        GetSafeHwnd()->setProperty("quorixEnded", true);
    if (loop_)
        loop_->exit();
    else if (IsWindow())
        GetSafeHwnd()->hide();
}

// Only data-exchange failures are caught, and their message has already been shown; other
// exceptions, such as DDX_Control's logic_error, reach the caller.
bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(false);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnUnmappedNotify(NotifyInfo& info) {
    // Only clicks are handled here; any other unmapped notification is ignored.
    if (info.code != BN_CLICKED)
        return;
    if (info.idFrom == IDOK)
        OnOK();
    else if (info.idFrom == IDCANCEL)
        OnCancel();
}

void CDialog::OnStyleChanged() {
    ui::ApplyTopLevelStyle(GetSafeHwnd(), GetStyle());
}
