/*
 * Implements a file open/save dialog on Qt widgets that lists folders itself through CFileFind and
 * keeps each entry's raw name bytes in an item role, so the answer carries those bytes rather than
 * the shown text. The constructor builds the widgets, picks a start folder and lists it. GoTo
 * changes folder_ and relists, and List fills the tree with folders and with the files that match
 * the chosen filter. ShowSelection copies the selected files into the name edit, and accept turns
 * the selection or the typed name into chosen_. PathOf resolves every relative name against
 * folder_.
 */
#include "ui/FileDialogWindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include "core/FileFind.h"
#include "core/Folders.h"
#include "ui/Text.h"

namespace ui {

namespace {

// An entry's own bytes and kind, kept beside the text it is shown as.
constexpr int kNameRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

std::string NameOf(const QTreeWidgetItem* item) {
    return item->data(0, kNameRole).toByteArray().toStdString();
}

bool IsFolderItem(const QTreeWidgetItem* item) {
    return item->data(0, kFolderRole).toBool();
}

// The folder part of a path and its last name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    // Examples: "/a/b" gives "/a" and "b", "/a" gives "/" and "a", "b" gives an empty folder and
    // "b", and a trailing slash leaves an empty last name.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// The folder asked for, else the nearest folder above it, else the current
// directory: a dialog opens in a folder that is there, with nothing typed.
std::string StartFolder(const std::string& asked) {
    std::string folder = asked;
    while (!folder.empty() && !platform::IsDirectory(folder)) {
        const std::string above = SplitPath(folder).first;
        // SplitPath of "/" gives "/" again, so without this check a path with no existing folder
        // above it would loop forever; instead the folder empties and the current directory is
        // used.
        folder = above == folder ? std::string() : above;
    }
    return folder.empty() ? platform::CurrentDirectory() : folder;
}

// The text ends in the filter's own patterns, and in them alone: a list of
// patterns the text shows already gives way to them.
QString FilterText(QString description, const std::vector<std::string>& patterns) {
    QStringList shown;
    for (const std::string& pattern : patterns)
        shown << (pattern == "*.*" ? QStringLiteral("*") : ToQt(pattern));
    // Example: "All Files (*.*)" with patterns {"*.*"} loses its parenthesis and becomes "All
    // Files (*)"; a trailing parenthesis holding no star is kept as part of the description.
    const qsizetype open = description.lastIndexOf(u'(');
    if (open >= 0 && description.endsWith(u')') && description.indexOf(u'*', open) >= 0)
        description = description.left(open).trimmed();
    return description + QStringLiteral(" (") + shown.join(u' ') + u')';
}

bool Matches(const FileFilter* filter, const std::string& name) {
    // A null filter, meaning no filters or no combo selection, lets every file through.
    if (!filter)
        return true;
    for (const std::string& pattern : filter->patterns)
        if (platform::MatchesWildcard(pattern, name))
            return true;
    return false;
}

} // namespace

std::vector<FileFilter> FileFilters(const std::string& filter) {
    std::vector<std::string> parts;
    // begin may reach filter.size(), so a trailing '|' still yields an empty part: "a|*.a||"
    // splits into "a", "*.a", "" and "".
    for (std::size_t begin = 0; begin <= filter.size();) {
        const std::size_t bar = std::min(filter.find('|', begin), filter.size());
        parts.push_back(filter.substr(begin, bar - begin));
        begin = bar + 1;
    }
    std::vector<FileFilter> filters;
    // Parts pair up as a description and then its patterns. The loop stops at the first empty
    // description, which is how "||" ends the list, and an unpaired last part is dropped.
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        FileFilter entry;
        for (std::size_t begin = 0; begin <= parts[i + 1].size();) {
            const std::size_t semicolon = std::min(parts[i + 1].find(';', begin), parts[i + 1].size());
            // Empty pieces from doubled or trailing semicolons are skipped, so "*.a;;*.b;" gives
            // two patterns.
            if (semicolon > begin)
                entry.patterns.push_back(parts[i + 1].substr(begin, semicolon - begin));
            begin = semicolon + 1;
        }
        entry.text = FilterText(ToQt(parts[i]), entry.patterns);
        filters.push_back(std::move(entry));
    }
    return filters;
}

FileDialogWindow::FileDialogWindow(QWidget* parent, const platform::FileDialogCall& call)
    : QDialog(parent), call_(call), filters_(FileFilters(call.filter)) {
    setWindowTitle(call.caption.empty() ? (call.open ? QStringLiteral("Open") : QStringLiteral("Save As"))
                                        : ToQt(call.caption));
    auto* layout = new QGridLayout(this);

    folderEdit_ = new QLineEdit(this);
    folderEdit_->setObjectName("folderEdit");
    auto* up = new QToolButton(this);
    up->setObjectName("upButton");
    up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up->setToolTip(QStringLiteral("Up"));
    layout->addWidget(new QLabel(QStringLiteral("Look in:"), this), 0, 0);
    layout->addWidget(folderEdit_, 0, 1);
    layout->addWidget(up, 0, 2);

    list_ = new QTreeWidget(this);
    list_->setObjectName("fileList");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date Modified")});
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setStretchLastSection(false);
    list_->setSelectionMode((call.flags & OFN_ALLOWMULTISELECT) ? QAbstractItemView::ExtendedSelection
                                                                : QAbstractItemView::SingleSelection);
    layout->addWidget(list_, 1, 0, 1, 3);

    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("fileNameEdit");
    layout->addWidget(new QLabel(QStringLiteral("File name:"), this), 2, 0);
    layout->addWidget(nameEdit_, 2, 1, 1, 2);

    typeCombo_ = new QComboBox(this);
    typeCombo_->setObjectName("fileTypeCombo");
    for (const FileFilter& filter : filters_)
        typeCombo_->addItem(filter.text);
    auto* typeLabel = new QLabel(QStringLiteral("Files of type:"), this);
    layout->addWidget(typeLabel, 3, 0);
    layout->addWidget(typeCombo_, 3, 1, 1, 2);
    typeLabel->setVisible(!filters_.empty());
    typeCombo_->setVisible(!filters_.empty());

    auto* buttons = new QDialogButtonBox(
        (call.open ? QDialogButtonBox::Open : QDialogButtonBox::Save) | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons, 4, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileDialogWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(up, &QToolButton::clicked, this, [this] { GoTo(SplitPath(folder_).first); });
    // A folder that cannot be listed puts the listed folder back into the edit.
    connect(folderEdit_, &QLineEdit::returnPressed, this, [this] {
        if (!GoTo(FromQt(folderEdit_->text())))
            folderEdit_->setText(ToQt(folder_));
    });
    connect(typeCombo_, &QComboBox::currentIndexChanged, this, [this] { List(); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { ShowSelection(); });
    // Enter goes to accept(), as everywhere in the dialog; a double click
    // is taken as it reaches the list (eventFilter).
    list_->viewport()->installEventFilter(this);
    resize(640, 420);

    // A proposed name with a folder opens in that folder.
    const auto [named, name] = SplitPath(call.fileName);
    // The proposed name's folder is used only if it exists, else initialFolder; StartFolder then
    // walks up from either to a folder that is there, and the name edit gets only the last name.
    folder_ = StartFolder(!named.empty() && platform::IsDirectory(PathOf(named)) ? PathOf(named)
                                                                                 : call.initialFolder);
    List();
    nameEdit_->setText(ToQt(name));
    nameEdit_->setFocus();
}

bool FileDialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (QTreeWidgetItem* item = list_->itemAt(mouse->position().toPoint());
            item && mouse->button() == Qt::LeftButton) {
            Activate(item);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool FileDialogWindow::GoTo(const std::string& folder) {
    std::string path = PathOf(folder);
    // Trailing slashes are trimmed but a lone "/" is kept: "/home/" becomes "/home", so SplitPath
    // finds its parent.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (!platform::IsDirectory(path))
        return false;
    folder_ = path;
    List();
    return true;
}

std::string FileDialogWindow::PathOf(const std::string& name) const {
    return name.empty() || name.front() == '/' ? name : platform::JoinPath(folder_, name);
}

void FileDialogWindow::List() {
    folderEdit_->setText(ToQt(folder_));
    list_->clear();
    const int chosen = typeCombo_->currentIndex();
    const FileFilter* filter =
        chosen >= 0 && chosen < int(filters_.size()) ? &filters_[std::size_t(chosen)] : nullptr;
    std::vector<QTreeWidgetItem*> folders, files;
    CFileFind finder;
    // As with MFC's CFileFind, FindNextFile must be called before an entry's data is read, and its
    // result says whether another entry follows, so the last entry is still handled.
    for (BOOL more = finder.FindFile(platform::JoinPath(folder_, "*").c_str()); more;) {
        more = finder.FindNextFile();
        const std::string name = finder.GetFileName();
        const bool folder = finder.IsDirectory();
        // Names starting with "." are hidden, which also drops "." and "..". Folders ignore the
        // filter, so any of them can be entered.
        if (name.starts_with('.') || (!folder && !Matches(filter, name)))
            continue;
        auto* item = new QTreeWidgetItem({ToQt(name)});
        item->setData(0, kNameRole, QByteArray::fromStdString(name));
        item->setData(0, kFolderRole, folder);
        item->setIcon(0, style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
        if (!folder)
            item->setText(1, QLocale().formattedDataSize(qint64(finder.GetLength())));
        item->setText(2, QLocale().toString(QDateTime::fromSecsSinceEpoch(finder.GetLastWriteTime()),
                                            QLocale::ShortFormat));
        (folder ? folders : files).push_back(item);
    }
    for (QTreeWidgetItem* item : folders)
        list_->addTopLevelItem(item);
    for (QTreeWidgetItem* item : files)
        list_->addTopLevelItem(item);
}

void FileDialogWindow::ShowSelection() {
    QStringList names;
    for (QTreeWidgetItem* item : list_->selectedItems())
        if (!IsFolderItem(item))
            names << item->text(0);
    // Several files are shown quoted and separated by spaces. Folders are left out, and a
    // selection with no files leaves the typed name as it is.
    if (names.size() == 1)
        nameEdit_->setText(names.front());
    else if (names.size() > 1)
        nameEdit_->setText(u'"' + names.join(QStringLiteral("\" \"")) + u'"');
}

void FileDialogWindow::Activate(QTreeWidgetItem* item) {
    if (IsFolderItem(item)) {
        GoTo(NameOf(item));
        return;
    }
    nameEdit_->setText(item->text(0));
    accept();
}

bool FileDialogWindow::MayAnswer(const std::string& path) {
    const QString name = ToQt(SplitPath(path).second);
    if (call_.open) {
        // Opening accepts any entry found at the path, a link being followed. A missing entry
        // brings a warning and keeps the dialog open.
        if (platform::EntryAt(path, platform::AtLink::Follow).kind != platform::EntryKind::None)
            return true;
        QMessageBox::warning(this, windowTitle(),
                             name + QStringLiteral("\nFile not found.\nCheck the file name and try again."));
        return false;
    }
    // Saving answers at once without OFN_OVERWRITEPROMPT or when nothing is at the path; otherwise
    // any reply but Yes keeps the dialog open.
    if (!(call_.flags & OFN_OVERWRITEPROMPT) || platform::EntryAt(path).kind == platform::EntryKind::None)
        return true;
    return QMessageBox::question(this, windowTitle(),
                                 name + QStringLiteral(" already exists.\nDo you want to replace it?")) ==
           QMessageBox::Yes;
}

void FileDialogWindow::accept() {
    if (QTreeWidgetItem* current = list_->currentItem();
        focusWidget() == list_ && current && current->isSelected() && IsFolderItem(current)) {
        GoTo(NameOf(current));
        return;
    }
    std::vector<std::string> selected;
    for (QTreeWidgetItem* item : list_->selectedItems())
        if (!IsFolderItem(item))
            selected.push_back(PathOf(NameOf(item)));
    // With several files selected, the typed name is ignored and the paths answer as they are,
    // without MayAnswer's checks.
    if (selected.size() > 1) {
        chosen_ = selected;
        QDialog::accept();
        return;
    }
    const std::string typed = FromQt(nameEdit_->text());
    if (typed.empty())
        return;
    std::string path = PathOf(typed);
    // A typed folder name, relative or absolute, is opened and the name is cleared, so the dialog
    // stays open.
    if (platform::IsDirectory(path)) {
        GoTo(path);
        nameEdit_->clear();
        return;
    }
    // When saving, the default extension is added only if the last name has no dot: with "txt",
    // "notes" becomes "notes.txt" and "notes.md" stays as it is.
    if (!call_.open && !call_.defaultExt.empty() && SplitPath(path).second.find('.') == std::string::npos)
        path += "." + call_.defaultExt;
    if (!MayAnswer(path))
        return;
    chosen_ = {path};
    QDialog::accept();
}

} // namespace ui
