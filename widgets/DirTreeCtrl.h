#pragma once
// The folder tree of the folder picker: the top level is "/", folders are
// read from disk only when they are opened, and a closed folder forgets its
// subtree so reopening it reads the disk afresh.
#include "core/CString.h"
#include "ui/TreeCtrl.h"

namespace widgets {

class CDirTreeCtrl : public CTreeCtrl {
  public:
    ~CDirTreeCtrl() override;
    BOOL FillTree();
    // Opens the tree along the path and selects its last folder.
    BOOL SelectPath(const CString& path);
    // The texts of the item and its ancestors joined by "/".
    CString GetItemPath(HTREEITEM item) const;

    CString m_strError; // the last failure; never shown

  protected:
    bool OnChildNotify(NotifyInfo& info) override;

  private:
    BOOL AttachSystemImageList();
    BOOL InsertDrives();
    HTREEITEM InsertFolderItem(HTREEITEM parent, const CString& path);
    void FillFolder(HTREEITEM item, const CString& folderPath);
    static BOOL HasSubfolder(const CString& path);
    void RefillItem(HTREEITEM item, unsigned action);
    BOOL IsExistingPath(const CString& path) const;
    HTREEITEM FindChildItem(HTREEITEM parent, const CString& name) const;
    static CString GetLastPathComponent(const CString& path);
    void AddPlaceholder(HTREEITEM item);

    CImageList m_imageList;
};

} // namespace widgets
