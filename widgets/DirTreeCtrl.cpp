/*
 * Shows the file system's folders as a tree that is read from disk only on demand. FillTree clears
 * the tree, attaches the shared system image list and inserts the root. Any folder with subfolders
 * gets an empty placeholder child so it shows an expand button. Opening an item replaces its
 * children with its real subfolders, sorted; closing it deletes them and puts a placeholder back.
 * Paths are rebuilt from the texts of an item and its ancestors, and SelectPath walks those texts
 * down from the root.
 */
#include "widgets/DirTreeCtrl.h"

#include <filesystem>
#include <system_error>

#include "core/Ascii.h"
#include "ui/UiThread.h"
#include "widgets/SortStringArray.h"

namespace widgets {

namespace fs = std::filesystem;

namespace {
constexpr const char* kRoot = "/";

CString WithSlash(const CString& path) {
    return path.empty() || path.back() != '/' ? CString(path + "/") : path;
}

// Every subfolder of the folder, hidden ones included; nothing when it cannot be read.
template <class Visit> void ForEachSubfolder(const CString& folder, Visit visit) {
    std::error_code ec;
    fs::directory_iterator it(std::string(folder), fs::directory_options::skip_permission_denied, ec);
    // A read error ends the walk, and visit returning false ends it early, which HasSubfolder uses
    // to stop at the first hit. An entry whose type cannot be read counts as no folder.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !visit(it->path().filename().string()))
            return;
    }
}
} // namespace

CDirTreeCtrl::~CDirTreeCtrl() {
    // The shell's list is shared: let go of it, never destroy it.
    SetImageList(nullptr, TVSIL_NORMAL);
    m_imageList.Detach();
}

BOOL CDirTreeCtrl::FillTree() {
    ModifyStyle(TVS_EDITLABELS, 0);
    DeleteAllItems();
    if (!AttachSystemImageList())
        return FALSE;
    return InsertDrives();
}

BOOL CDirTreeCtrl::AttachSystemImageList() {
    if (GetImageList(TVSIL_NORMAL))
        m_imageList.Detach();
    if (!m_imageList.Attach(CImageList::System())) {
        m_strError = "Cannot retrieve the Handle of SystemImageList!";
        return FALSE;
    }
    SetImageList(&m_imageList, TVSIL_NORMAL);
    return TRUE;
}

BOOL CDirTreeCtrl::InsertDrives() {
    DeleteAllItems();
    // One file system: its root is the only top-level item.
    if (HTREEITEM root = InsertFolderItem(TVI_ROOT, kRoot); root && HasSubfolder(kRoot))
        AddPlaceholder(root);
    return TRUE;
}

void CDirTreeCtrl::AddPlaceholder(HTREEITEM item) {
    InsertItem("", 0, 0, item);
}

// The icon lookup gets the path with a trailing slash. The root item shows that whole path and any
// other item only its last name: "/home/user" gets the icons of "/home/user/" and the text "user".
HTREEITEM CDirTreeCtrl::InsertFolderItem(HTREEITEM parent, const CString& path) {
    const CString p = WithSlash(path);
    const int image = ui::SmallIconIndex(p, false);
    const int selected = ui::SmallIconIndex(p, true);
    if (image < 0 || selected < 0) {
        m_strError = "Error Gettting SystemFileInfo!";
        return nullptr;
    }
    const CString text = parent == TVI_ROOT ? p : GetLastPathComponent(p);
    return InsertItem(text, image, selected, parent);
}

// All names are gathered and sorted before any item is inserted, and redraw stays off while the
// items go in. Each child that has a subfolder of its own gets a placeholder.
void CDirTreeCtrl::FillFolder(HTREEITEM item, const CString& folderPath) {
    CSortStringArray folders;
    ForEachSubfolder(folderPath, [&](const std::string& name) {
        folders.Add(WithSlash(folderPath) + name);
        return true;
    });
    folders.Sort();
    SetRedraw(false);
    {
        CWaitCursor wait;
        for (int i = 0; i < folders.GetSize(); ++i)
            if (HTREEITEM child = InsertFolderItem(item, folders[i]); child && HasSubfolder(folders[i]))
                AddPlaceholder(child);
    }
    SetRedraw(true);
}

BOOL CDirTreeCtrl::HasSubfolder(const CString& path) {
    bool found = false;
    ForEachSubfolder(path, [&](const std::string&) {
        found = true;
        return false;
    });
    return found;
}

// Opening rereads the folder. Closing drops the subtree and leaves one placeholder, so the next
// opening reads the disk again. Returning true marks the notification as handled.
bool CDirTreeCtrl::OnChildNotify(NotifyInfo& info) {
    if (info.code != TVN_ITEMEXPANDED)
        return false;
    if (info.state & TVIS_EXPANDED) {
        RefillItem(info.hItem, TVE_EXPAND);
    } else {
        while (HTREEITEM child = GetChildItem(info.hItem))
            DeleteItem(child);
        AddPlaceholder(info.hItem);
    }
    info.result = 0;
    return true;
}

void CDirTreeCtrl::RefillItem(HTREEITEM item, unsigned action) {
    if (action != TVE_EXPAND)
        return;
    while (HTREEITEM child = GetChildItem(item))
        DeleteItem(child);
    FillFolder(item, GetItemPath(item));
}

// Example: the items "/" > "home" > "user" give "user", then "home/user", then "/home/user", since
// WithSlash leaves the root's "/" single.
CString CDirTreeCtrl::GetItemPath(HTREEITEM item) const {
    if (!item)
        return {};
    CString path;
    for (HTREEITEM i = item; i; i = GetParentItem(i)) {
        const CString text = GetItemText(i);
        if (path.empty())
            path = text;
        else
            path = WithSlash(text) + path;
    }
    // No trailing "/", except for the root itself.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

BOOL CDirTreeCtrl::SelectPath(const CString& path) {
    if (!IsExistingPath(path))
        return FALSE;
    // The root, then each folder name along the path.
    std::vector<CString> names{kRoot};
    int start = 0;
    // "/home/user" adds "home" and "user" after the root; empty tokens from doubled slashes are
    // skipped.
    for (CString name = path.Tokenize("/", start); start >= 0; name = path.Tokenize("/", start))
        if (!name.empty())
            names.push_back(name);
    HTREEITEM current = TVI_ROOT;
    bool found = true;
    for (const CString& name : names) {
        SetRedraw(false);
        HTREEITEM next = FindChildItem(current, name);
        if (!next) {
            found = false;
            break;
        }
        current = next;
        // An item opened before is collapsed with a reset and given a fresh placeholder, so it is
        // expanded from the never-opened state like any other.
        if (GetItemState(current, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) {
            Expand(current, TVE_EXPAND);
            Expand(current, TVE_COLLAPSE | TVE_COLLAPSERESET);
            AddPlaceholder(current);
        }
        Expand(current, TVE_EXPAND);
    }
    // A missing name stops the walk with nothing selected. Redraw, turned off on each step, is
    // turned back on either way.
    if (found && current != TVI_ROOT)
        SelectItem(current);
    SetRedraw(true);
    return found ? TRUE : FALSE;
}

BOOL CDirTreeCtrl::IsExistingPath(const CString& path) const {
    if (path.empty() || path.front() != '/')
        return FALSE;
    std::error_code ec;
    return fs::is_directory(std::string(path), ec) ? TRUE : FALSE;
}

HTREEITEM CDirTreeCtrl::FindChildItem(HTREEITEM parent, const CString& name) const {
    // Names are case-sensitive here: an exact match wins over one that
    // differs only in case.
    HTREEITEM caseless = nullptr;
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        const CString text = GetItemText(child);
        if (text == name)
            return child;
        if (!caseless && ascii::EqualsNoCase(text, name))
            caseless = child;
    }
    return caseless;
}

// Example: "/home/user/" loses its last slash and gives "user", while "/" is kept whole and gives
// the empty text after its slash.
CString CDirTreeCtrl::GetLastPathComponent(const CString& path) {
    CString p = path;
    if (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const int slash = p.ReverseFind('/');
    return slash < 0 ? p : p.Mid(slash + 1);
}

} // namespace widgets
