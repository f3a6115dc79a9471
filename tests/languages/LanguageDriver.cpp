// Preloaded into the real QuorixS by the made-up language test: once the
// program's window is on screen it shows every page and, from the pages,
// opens every dialog (every file type of every product, the dialogs those
// open, the folder picker, the data view) and some boxes (no gauge, entries
// of the merge folder that are no files, a print that failed: its print
// dialog prints into /dev/full). Of every window it logs the texts
// its labels, buttons, group boxes, tabs and list headings show, and each
// text that its control cannot show whole; each box is logged and answered
// with its default button; with $QUORIX_DRIVER_SHOTS, a picture of each
// window goes into that folder. Lines ($QUORIX_DRIVER_LOG), tab separated
// (a text of several lines gives a text line for each):
//   page <tab>   window <title>   text <window> <text>   box <text>
//   clip <window> <text> <the pixels it needs and has>
#include "EndToEndDriverSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <string>
#include <vector>

namespace {

using endtoend::Click;
using endtoend::ClickRow;
using endtoend::FindById;
using endtoend::Log;

constexpr int kTransferPage = 130;
constexpr int kMergePage = 146;
constexpr int kCreatePage = 153;
// Controls of those pages.
constexpr int kProductCombo = 1079;        // create-file page
constexpr int kFileTypeCombo = 1083;       // create-file page
constexpr int kFirstFileList = 1071;       // merge page
constexpr int kSearchMatchingFiles = 1048; // merge page
constexpr int kGaugeFolderButton = 1010;   // transfer page
constexpr int kHostFolderButton = 1008;    // transfer page
constexpr int kHostFileList = 1006;        // transfer page
constexpr int kDataViewButton = 1036;      // transfer page
constexpr int kDataViewChart = 1040;
constexpr int kDataViewPrintPage = 1047;
constexpr int kCustomPointPreset = 1130; // of the custom point file types
constexpr int kEditLocationNames = 1052; // of the manual file types
constexpr int kLabelSizeLabel = 1198;    // of the location names dialog
constexpr int kAutoLabeler = 1047;       // of the location names dialog

// What a control shows of a text with "&" mnemonics.
QString Shown(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The room a control gives a text and the room the text needs, in pixels
// (for a wrapping label, the height).
struct Room {
    int has;
    int needs;
};

Room RoomFor(QWidget* w, const QString& text) {
    const QFontMetrics fm(w->font());
    const QString shown = Shown(text);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QRect room = label->contentsRect();
        if (!label->wordWrap())
            return {room.width(), fm.horizontalAdvance(shown)};
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                           int(label->alignment()) | Qt::TextWordWrap, shown);
        if (need.width() > room.width())
            return {room.width(), need.width()};
        return {room.height(), need.height()};
    }
    if (qobject_cast<QGroupBox*>(w))
        return {w->width(), fm.horizontalAdvance(shown) + fm.averageCharWidth()};
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
        return {w->width(), w->sizeHint().width()};
    // A push button: the text and a margin of half a character each side.
    return {w->width(), fm.horizontalAdvance(shown) + fm.averageCharWidth()};
}

void LogText(const QString& where, QWidget* control, const QString& text) {
    if (text.isEmpty())
        return;
    // Each line of a text of several as its own: the log's lines are its records.
    for (const QString& line : text.split('\n'))
        if (!line.isEmpty())
            Log(("text\t" + where + "\t" + line).toStdString());
    if (!control)
        return;
    if (const Room room = RoomFor(control, text); room.needs > room.has)
        Log(("clip\t" + where + "\t" + text + "\t" + QString::number(room.needs) + " px in " +
             QString::number(room.has))
                .toStdString());
}

// A picture of the window in $QUORIX_DRIVER_SHOTS, when it is set.
void SaveShot(QWidget* window) {
    static int count = 0;
    const QString folder = qEnvironmentVariable("QUORIX_DRIVER_SHOTS");
    if (folder.isEmpty())
        return;
    QString name = window->windowTitle();
    name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    window->grab().save(QString("%1/%2-%3.png").arg(folder).arg(++count, 3, 10, QChar('0')).arg(name));
}

// Every text the window shows on its visible controls.
void Sweep(QWidget* window) {
    const QString where = window->windowTitle();
    Log(("window\t" + where).toStdString());
    SaveShot(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull())
            LogText(where, label, label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            LogText(where, group, group->title());
        else if (auto* button = qobject_cast<QAbstractButton*>(w);
                 button && !qobject_cast<QTabBar*>(w->parent()))
            LogText(where, button, button->text());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                LogText(where, nullptr, tabs->tabText(i));
        else if (auto* header = qobject_cast<QHeaderView*>(w);
                 header && header->orientation() == Qt::Horizontal)
            for (int i = 0; header->model() && i < header->count(); ++i)
                LogText(where, nullptr, header->model()->headerData(i, Qt::Horizontal).toString());
    }
}

void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QComboBox* Combo(QWidget* window, int id) {
    return qobject_cast<QComboBox*>(FindById(window, id));
}

// A dialog: its texts, then the dialogs it opens, then closed.
void Visit(QWidget* dialog) {
    QPointer<QWidget> alive(dialog);
    Sweep(dialog);
    // The custom point dialog of the "Manual" preset.
    if (QComboBox* preset = Combo(dialog, kCustomPointPreset))
        if (const int manual = preset->findText("Manual"); manual >= 0)
            Choose(preset, manual);
    // The data view's Print Page into a file that cannot be written: the
    // failed print's box (the print dialog is answered below).
    if (alive && FindById(dialog, kDataViewChart))
        Click(dialog, kDataViewPrintPage);
    // The location names of a manual type (not the data view's button of
    // that id beside its chart), and their auto labeller.
    if (alive && FindById(dialog, kEditLocationNames) && !FindById(dialog, kDataViewChart))
        Click(dialog, kEditLocationNames);
    if (alive && FindById(dialog, kAutoLabeler) && FindById(dialog, kLabelSizeLabel))
        Click(dialog, kAutoLabeler);
    // Closed from the event loop: a window that deletes itself as it closes
    // must not do so inside a call that runs on it.
    if (alive)
        QMetaObject::invokeMethod(dialog, &QWidget::close, Qt::QueuedConnection);
}

// Each window that is neither the main window nor a box, once it is shown
// (marked on the window: a new one may take a closed one's address).
void VisitNewDialogs(QWidget* main) {
    constexpr char kVisited[] = "languageDriverVisited";
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!main || w == main || !w->isVisible() || qobject_cast<QMessageBox*>(w) ||
            w->property(kVisited).toBool())
            continue;
        w->setProperty(kVisited, true);
        if (auto* print = qobject_cast<QPrintDialog*>(w)) {
            Log("print dialog");
            print->printer()->setOutputFileName("/dev/full");
            QMetaObject::invokeMethod(print, &QDialog::accept, Qt::QueuedConnection);
            continue;
        }
        QTimer::singleShot(0, qApp, [w = QPointer<QWidget>(w)] {
            if (w)
                Visit(w);
        });
    }
}

void ShowTab(QTabWidget* tabs, int index) {
    tabs->setCurrentIndex(index);
    QCoreApplication::processEvents();
}

void RunTheUser(QWidget* window) {
    auto* tabs = window->findChild<QTabWidget*>();
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        ShowTab(tabs, i);
        Log(("page\t" + tabs->tabText(i)).toStdString());
        Sweep(window);
    }
    if (QWidget* create = FindById(window, kCreatePage)) {
        ShowTab(tabs, tabs->indexOf(create));
        QComboBox* products = Combo(create, kProductCombo);
        for (int p = 0; products && p < products->count(); ++p) {
            Choose(products, p);
            QComboBox* types = Combo(create, kFileTypeCombo);
            for (int t = 0; types && t < types->count(); ++t)
                Choose(types, t); // runs the type's dialog, which Visit ends
        }
    }
    if (QWidget* merge = FindById(window, kMergePage)) {
        ShowTab(tabs, tabs->indexOf(merge));
        if (ClickRow(merge, kFirstFileList, "a.csv"))
            Click(merge, kSearchMatchingFiles); // the search meets entries that are no files
    }
    if (QWidget* transfer = FindById(window, kTransferPage)) {
        ShowTab(tabs, tabs->indexOf(transfer));
        Click(transfer, kGaugeFolderButton); // no gauge
        Click(transfer, kHostFolderButton);  // the folder picker
        // Last: the data view is no modal dialog, the driver goes on while it is open.
        if (ClickRow(transfer, kHostFileList, "VIEW.CSV"))
            Click(transfer, kDataViewButton);
    }
    // Closed once no other window is open (the data view visited and closed).
    auto* wait = new QTimer(window);
    QObject::connect(wait, &QTimer::timeout, window, [window] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible())
                return;
        Log("close");
        window->close();
    });
    wait->start(50);
}

void Drive() {
    auto main = std::make_shared<QPointer<QWidget>>();
    endtoend::DriveWhenShown(
        [main](QWidget* w) {
            if (w->findChild<QTabWidget*>() == nullptr)
                return false;
            *main = w;
            return true;
        },
        RunTheUser, [main] { VisitNewDialogs(*main); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)
