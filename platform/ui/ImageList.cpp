#include "ui/ImageList.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

#include "ui/Text.h"

namespace {
enum ShellIcon { kFile, kFolder, kFolderOpen, kDrive };
} // namespace

bool CImageList::Attach(const CImageList& shared) {
    icons_ = shared.icons_;
    return icons_ != nullptr;
}

void CImageList::Detach() {
    icons_.reset();
}

QIcon CImageList::Icon(int index) const {
    return icons_ && index >= 0 && index < static_cast<int>(icons_->size()) ? (*icons_)[index] : QIcon();
}

const CImageList& CImageList::System() {
    static CImageList list = [] {
        QStyle* style = QApplication::style();
        CImageList l;
        l.icons_ = std::make_shared<const std::vector<QIcon>>(std::vector<QIcon>{
            style->standardIcon(QStyle::SP_FileIcon), style->standardIcon(QStyle::SP_DirClosedIcon),
            style->standardIcon(QStyle::SP_DirOpenIcon), style->standardIcon(QStyle::SP_DriveHDIcon)});
        return l;
    }();
    return list;
}

namespace ui {

int SmallIconIndex(const std::string& path, bool open) {
    const QFileInfo info(ToQt(path));
    if (!info.exists())
        return -1;
    if (!info.isDir())
        return kFile;
    if (info.isRoot())
        return kDrive;
    return open ? kFolderOpen : kFolder;
}

} // namespace ui
