/*
 * Keeps small icons in a vector that several lists can share, builds the shell's list once from
 * the application style, and maps a path on disk to an index in that list.
 */
#include "ui/ImageList.h"

#include <QApplication>
#include <QStyle>

#include <filesystem>

namespace {
enum ShellIcon { kFile, kFolder, kFolderOpen, kDrive };
} // namespace

// Shares the same vector rather than copying it; returns false when the source holds none.
bool CImageList::Attach(const CImageList& shared) {
    icons_ = shared.icons_;
    return icons_ != nullptr;
}

void CImageList::Detach() {
    icons_.reset();
}

QIcon CImageList::Icon(int index) const {
    // A list without icons, or an index outside 0..size-1, gives a null icon.
    return icons_ && index >= 0 && index < static_cast<int>(icons_->size()) ? (*icons_)[index] : QIcon();
}

const CImageList& CImageList::System() {
    static CImageList list = [] {
        QStyle* style = QApplication::style();
        CImageList l;
        // The order matches ShellIcon: 0 file, 1 closed folder, 2 open folder, 3 drive.
        l.icons_ = std::make_shared<const std::vector<QIcon>>(std::vector<QIcon>{
            style->standardIcon(QStyle::SP_FileIcon), style->standardIcon(QStyle::SP_DirClosedIcon),
            style->standardIcon(QStyle::SP_DirOpenIcon), style->standardIcon(QStyle::SP_DriveHDIcon)});
        return l;
    }();
    return list;
}

namespace ui {

int SmallIconIndex(const std::string& path, bool open) {
    // Looked up by the path's own bytes: Qt's file names are UTF-8 only.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return -1;
    if (!std::filesystem::is_directory(status))
        return kFile;
    // A path made only of slashes, such as "/", is the root and shows as a drive.
    if (path.find_first_not_of('/') == std::string::npos)
        return kDrive;
    return open ? kFolderOpen : kFolder;
}

} // namespace ui
