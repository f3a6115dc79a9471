#pragma once
// The file dialog the real service shows: drawn with Qt widgets, but the
// folder is read here, byte for byte. Qt's own dialog leaves out every name
// that is not UTF-8 (a folder or file named in Latin-1 by an older locale)
// and could hand none back; here such a name is listed, shown with a mark for
// each byte that is no text (ui/Text.h), and answered with its own bytes.
// Names that begin with "." are hidden, as desktops hide them. Its few words
// are the toolkit's English, as Qt's dialog's were.
#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

#include "core/FileDialog.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// One entry of a filter such as "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||":
// its text, ending in its patterns once ("*.*" shown as "*"), and the patterns
// a name must match (Windows wildcards, case ignored).
struct FileFilter {
    QString text;
    std::vector<std::string> patterns;
};
std::vector<FileFilter> FileFilters(const std::string& filter);

class FileDialogWindow : public QDialog {
  public:
    FileDialogWindow(QWidget* parent, const platform::FileDialogCall& call);

    // The paths chosen, once the dialog was accepted.
    const std::vector<std::string>& Chosen() const { return chosen_; }
    // The folder listed.
    const std::string& Folder() const { return folder_; }
    // Lists that folder (a relative one below the folder listed); false
    // when it is no folder.
    bool GoTo(const std::string& folder);

    // Takes the name typed or the files selected: a folder (or the folder
    // selected in the list that has the focus) is opened, a file answers
    // (asked about first when it is not there or is to be replaced).
    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void List();
    void ShowSelection();
    void Activate(QTreeWidgetItem* item);
    std::string PathOf(const std::string& name) const;
    // The file at the path may be the answer: for opening one that is
    // there, for saving one the user lets be replaced.
    bool MayAnswer(const std::string& path);

    platform::FileDialogCall call_;
    std::vector<FileFilter> filters_;
    std::string folder_;
    std::vector<std::string> chosen_;
    QLineEdit* folderEdit_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QComboBox* typeCombo_ = nullptr;
};

} // namespace ui
