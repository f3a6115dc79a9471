/*
 * Runs a tabbed property sheet in its own window and event loop. DoModal builds a SheetWindow
 * holding a QTabWidget with one empty placeholder per page, plus four buttons. A page's window is
 * made inside its placeholder the first time Activate shows it. pages_ and placeholders_ are
 * parallel vectors that AddPage and RemovePage keep in step, and active_ indexes both or is -1.
 * Button clicks and Esc reach OnUnmappedNotify, which calls PressOK, Cancel or ApplyAll. EndDialog
 * records the result and exits the loop, after which DoModal destroys the page windows and then
 * the sheet window.
 */
#include "ui/PropertySheet.h"

#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include "ui/ControlFactory.h"
#include "ui/ModalOwner.h"
#include "ui/Text.h"

namespace {

// Used when no page template gives a size, so the page area still has one.
constexpr int kDefaultPageCx = 212, kDefaultPageCy = 114; // dialog units, a sheet without pages

// A sheet has no default button: Enter presses the focused button and
// nothing else, so Enter in an edit or a list never closes it (a sheet is a
// main window). Esc presses Cancel, and only while that button can be
// pressed (a sheet that hides it keeps Esc from closing).
class SheetWindow : public QDialog {
  public:
    explicit SheetWindow(CPropertySheet* sheet) : sheet_(sheet) {}
    // Whatever makes Qt accept the dialog goes through PressOK, so the pages are still asked
    // first.
    void accept() override { sheet_->PressOK(); }
    void keyPressEvent(QKeyEvent* event) override {
        // Return and Enter are accepted and dropped, so QDialog's default-button handling never
        // runs.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
    // Esc and the window's reject path send the same notification a click on Cancel sends, so a
    // page can still veto through OnQueryCancel.
    void reject() override {
        QWidget* cancel = ui::FindControl(this, IDCANCEL);
        if (cancel && cancel->isVisible() && cancel->isEnabled())
            ui::SendNotify(sheet_, cancel, ui::Note(BN_CLICKED));
    }

  private:
    CPropertySheet* sheet_;
};

} // namespace

CPropertySheet::CPropertySheet(const std::string& caption, CWnd*, int selectPage)
    : caption_(caption), selectPage_(selectPage) {}

// The pages outlive the sheet, so their back pointers are cleared; a page destroyed later then
// makes no RemovePage call on this sheet.
CPropertySheet::~CPropertySheet() {
    for (CPropertyPage* page : pages_)
        page->sheet_ = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    // A null page is ignored, and so is a page already present, so each page appears only once.
    if (!page || GetPageIndex(page) >= 0)
        return;
    pages_.push_back(page);
    placeholders_.push_back(nullptr);
    page->sheet_ = this;
    // While the sheet is showing, the tab is added at once; before that, DoModal makes the
    // placeholders.
    if (tabs_) {
        auto* holder = new QWidget;
        placeholders_.back() = holder;
        tabs_->addTab(holder, ui::ToQt(page->GetTitle()));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return;
    CPropertyPage* page = pages_[index];
    // The page's window lies inside the placeholder, so it is destroyed before the placeholder is
    // deleted below.
    page->DestroyPageWindow();
    page->sheet_ = nullptr;
    if (tabs_) {
        // switching_ stops any currentChanged signal from removeTab from activating another page
        // through OnTabChanged.
        switching_ = true;
        tabs_->removeTab(index);
        delete placeholders_[index];
        switching_ = false;
    }
    pages_.erase(pages_.begin() + index);
    placeholders_.erase(placeholders_.begin() + index);
    // Example: with active_ 3, removing index 1 makes active_ 2, which still names the same page.
    // Removing the active page leaves no page active.
    if (active_ == index)
        active_ = -1;
    else if (active_ > index)
        --active_;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (pages_[i] == page)
            return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(active_);
}

bool CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return false;
    // Before DoModal there is no tab widget, so the index is only kept as the page DoModal starts
    // with.
    if (!tabs_) {
        selectPage_ = index;
        return true;
    }
    return Activate(index);
}

// The old page may refuse to be left, then the new page may fail to build or refuse to show. On
// either refusal active_ stays unchanged, and the old page gets OnSetActive again so its controls
// are refreshed.
bool CPropertySheet::Activate(int index) {
    if (index == active_)
        return true;
    CPropertyPage* old = GetPage(active_);
    if (old && old->IsWindow() && !old->OnKillActive())
        return false;
    CPropertyPage* page = pages_[index];
    if (!page->CreatePageWindow(placeholders_[index]) || !page->OnSetActive()) {
        if (old)
            old->OnSetActive();
        return false;
    }
    if (old && old->IsWindow())
        old->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    active_ = index;
    // Guarded so the currentChanged that follows does not make OnTabChanged act on it again.
    switching_ = true;
    tabs_->setCurrentIndex(index);
    switching_ = false;
    return true;
}

// A tab the user picks is activated; if the pages refuse, the tab bar is set back to the active
// page. A negative index means no tab is current, and is ignored.
void CPropertySheet::OnTabChanged(int index) {
    if (switching_ || index < 0)
        return;
    if (!Activate(index)) {
        switching_ = true;
        tabs_->setCurrentIndex(active_);
        switching_ = false;
    }
}

// Pages without a window were never shown and are skipped. The first page that refuses is brought
// to the front, and the pages after it are not asked.
bool CPropertySheet::ApplyAll() {
    for (int i = 0; i < GetPageCount(); ++i)
        if (pages_[i]->IsWindow() && !pages_[i]->OnApply()) {
            Activate(i);
            return false;
        }
    return true;
}

bool CPropertySheet::PressOK() {
    CPropertyPage* page = GetActivePage();
    // OnKillActive moves the active page's controls into its members before any page applies.
    if (page && page->IsWindow() && !page->OnKillActive())
        return false;
    if (!ApplyAll())
        return false;
    EndDialog(IDOK);
    return true;
}

// Two passes: any shown page may veto through OnQueryCancel before any page gets OnCancel, so a
// veto leaves every page untouched.
void CPropertySheet::Cancel() {
    for (CPropertyPage* page : pages_)
        if (page->IsWindow() && !page->OnQueryCancel())
            return;
    for (CPropertyPage* page : pages_)
        if (page->IsWindow())
            page->OnCancel();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnClose() {
    Cancel();
}

void CPropertySheet::OnUnmappedNotify(NotifyInfo& info) {
    if (info.code != BN_CLICKED)
        return;
    if (info.idFrom == IDOK)
        PressOK();
    else if (info.idFrom == IDCANCEL)
        Cancel();
    else if (info.idFrom == ID_APPLY_NOW)
        ApplyAll();
}

void CPropertySheet::OnStyleChanged() {
    ui::ApplyTopLevelStyle(GetSafeHwnd(), GetStyle());
}

// May be called before the loop runs, from OnInitDialog for example; ended_ then keeps DoModal
// from showing the window.
void CPropertySheet::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    if (loop_)
        loop_->exit();
}

// Sizes the placeholders, then the tab widget, the buttons and the window, in that order, because
// each step uses the sizes set before it.
void CPropertySheet::Layout() {
    QWidget* window = GetSafeHwnd();
    const ui::BaseUnits units = ui::BaseUnitsOf(window->font());
    // Pages keep their template size: the page area fits the largest.
    QSize page;
    for (CPropertyPage* p : pages_)
        if (const ui::DialogTemplate* tpl = p->Template()) {
            // Each page template is measured in the units of its own font, so pages with different
            // fonts are compared in pixels.
            const ui::BaseUnits pageUnits = ui::BaseUnitsOf(ui::DialogFont(tpl->fontSize));
            page =
                page.expandedTo({ui::DluToPixelsX(tpl->cx, pageUnits), ui::DluToPixelsY(tpl->cy, pageUnits)});
        }
    if (page.isEmpty())
        page = {ui::DluToPixelsX(kDefaultPageCx, units), ui::DluToPixelsY(kDefaultPageCy, units)};
    for (QWidget* holder : placeholders_)
        holder->setFixedSize(page);
    if (pages_.empty()) {
        // No page: the tab frame alone, as large as a page would be.
        tabs_->setFixedSize(page + QSize(4, 4));
    } else {
        // Wide enough for every tab, or the page if that is wider.
        tabs_->setFixedSize(tabs_->minimumSizeHint().expandedTo(tabs_->sizeHint()));
    }
    // Margins of 7 dialog units, and buttons 50 by 14 with 4 between them, converted with the
    // sheet's font.
    const int mx = ui::DluToPixelsX(7, units), my = ui::DluToPixelsY(7, units);
    const int bw = ui::DluToPixelsX(50, units), bh = ui::DluToPixelsY(14, units),
              gap = ui::DluToPixelsX(4, units);
    tabs_->move(mx, my);
    const int width = mx + tabs_->width() + mx;
    const int buttonsTop = my + tabs_->height() + ui::DluToPixelsY(4, units);
    // The buttons are right-aligned: the row starts four widths and three gaps left of the right
    // margin. Example: width 400, mx 10, bw 75, gap 6 give x = 400 - 10 - 300 - 18 = 72.
    int x = width - mx - 4 * bw - 3 * gap;
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        ui::FindControl(window, id)->setGeometry(x, buttonsTop, bw, bh);
        x += bw + gap;
    }
    window->setFixedSize(width, buttonsTop + bh + my);
}

INT_PTR CPropertySheet::DoModal() {
    // Declared first so it is destroyed last, after the sheet's window is gone.
    const ui::ModalOwner returnTo;
    auto* window = new SheetWindow(this);
    ui::MarkAsDialog(window);
    window->setFont(ui::DialogFont(8));
    window->setWindowTitle(ui::ToQt(caption_));
    window->setWindowFlags(ui::TopLevelWindowFlags(GetStyle()));
    AttachWidget(window, nullptr, true);
    tabs_ = new QTabWidget(window);
    tabs_->setUsesScrollButtons(true);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // Pages added before DoModal got no placeholder from AddPage, so each gets one here.
        placeholders_[i] = new QWidget;
        tabs_->addTab(placeholders_[i], ui::ToQt(pages_[i]->GetTitle()));
    }
    const std::pair<int, const char*> buttons[] = {
        {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}, {IDHELP, "Help"}};
    for (auto [id, text] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(text), window);
        ui::SetControlId(button, id);
        // No button is auto-default, so none becomes a default button that Enter would press.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, button,
                         [this, button] { ui::SendNotify(this, button, ui::Note(BN_CLICKED)); });
    }
    ui::FindControl(window, ID_APPLY_NOW)->setEnabled(false);
    Layout();
    // Connected only after the tabs are filled, so the currentChanged signal from adding the first
    // tab activates no page.
    QObject::connect(tabs_, &QTabWidget::currentChanged, window, [this](int index) { OnTabChanged(index); });
    ended_ = false;
    result_ = IDCANCEL;
    // Reset on every run, so the same sheet can run DoModal again, with IDCANCEL as the result
    // until EndDialog sets another.
    active_ = -1;
    OnInitDialog();
    // Tries the pages starting at selectPage_, wrapping round, until one accepts. Example: with 4
    // pages and selectPage_ 2, it tries 2, 3, 0, 1.
    for (int i = 0; i < GetPageCount() && active_ < 0; ++i)
        Activate((selectPage_ + i) % GetPageCount());
    // The loop runs only if neither OnInitDialog nor a page has already ended the sheet or
    // destroyed its window.
    if (!ended_ && IsWindow()) {
        window->show();
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        // loop_ is cleared because the loop object ends with this block; an EndDialog after this
        // only records the result.
        loop_ = nullptr;
    }
    // The pages' windows go before the sheet's; the pages stay in the sheet.
    for (CPropertyPage* page : pages_)
        page->DestroyPageWindow();
    tabs_ = nullptr;
    // The placeholders sat in the tab widget; their pointers are dropped along with tabs_, so none
    // outlive the window destroyed next.
    std::fill(placeholders_.begin(), placeholders_.end(), nullptr);
    active_ = -1;
    DestroyWindowNow();
    return result_;
}
