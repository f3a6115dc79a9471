#pragma once
// The common file dialog as the class library offers it, through one
// replaceable service like the message boxes: the window layer installs the
// real one, tests install a script (tests/support) that records each dialog
// and answers as told. Without a service every dialog is cancelled.
#include <string>
#include <vector>

#include "core/MessageBox.h"

constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
constexpr unsigned OFN_ALLOWMULTISELECT = 0x00000200;
constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;

namespace platform {

struct FileDialogCall {
    bool open = true;    // open or save
    std::string caption; // empty: "Open" or "Save As"
    std::string initialFolder;
    std::string fileName;   // proposed name
    std::string defaultExt; // without the dot
    std::string filter;     // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"
    unsigned flags = 0;     // OFN_
};

struct FileDialogAnswer {
    int result = IDCANCEL;
    std::vector<std::string> paths; // full paths chosen
};

class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    virtual FileDialogAnswer Show(const FileDialogCall& call) = 0;
};

void SetFileDialogService(FileDialogService* service);
FileDialogService* CurrentFileDialogService();

} // namespace platform

// The class library's file dialog shape.
class CFileDialog {
  public:
    CFileDialog(bool openFileDialog, const char* defExt = nullptr, const char* fileName = nullptr,
                unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                void* parent = nullptr);
    int DoModal();
    std::string GetPathName() const; // the first chosen path
    std::string GetFileName() const; // its last component

    // Set before DoModal, as the class library's m_ofn fields.
    std::string m_strInitialDir;
    std::string m_strTitle;

  private:
    platform::FileDialogCall call_;
    std::vector<std::string> paths_;
};
