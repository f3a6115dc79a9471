#pragma once
// Image lists of small icons. The shell's list holds the desktop's icons for
// drives, folders and files; a control may share it without owning it.
#include <QIcon>
#include <memory>
#include <string>
#include <vector>

class CImageList {
  public:
    bool Attach(const CImageList& shared);
    void Detach();
    QIcon Icon(int index) const;

    // The shell's list of small icons.
    static const CImageList& System();

  private:
    std::shared_ptr<const std::vector<QIcon>> icons_;
};

namespace ui {
// The index in the shell's list of the small icon (or the open icon) of a
// path; -1 when the path does not exist. Index 0 is the plain file icon.
int SmallIconIndex(const std::string& path, bool open);
} // namespace ui
