#pragma once
// Message boxes as the class library shows them, through one replaceable
// service: the window layer installs the real one, tests install a script
// (tests/support) that records every box and answers as told. Captions are the program's
// base name. Texts are always shown as plain text.
#include <string>

// Button sets and icon kinds, combined as in the Win32 flags.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_TYPEMASK = 0xF;
constexpr unsigned MB_ICONMASK = 0xF0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace platform {

struct MessageBoxCall {
    std::string caption;
    std::string text;
    unsigned type = 0; // MB_ flags
    unsigned Icon() const { return type & MB_ICONMASK; }
    unsigned Buttons() const { return type & MB_TYPEMASK; }
};

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual int Show(const MessageBoxCall& call) = 0;
};

// Installs the service (nullptr: the fallback that prints to stderr and
// answers the first button). The caller keeps it alive.
void SetMessageBoxService(MessageBoxService* service);
MessageBoxService& CurrentMessageBoxService();

// The caption every box carries.
void SetMessageBoxCaption(std::string caption);
const std::string& MessageBoxCaption();

// The answer of a box that no one answers: IDOK, IDYES or IDRETRY, its first
// button.
int FirstButton(unsigned type);

} // namespace platform

// The class library's message box: caption from MessageBoxCaption().
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);
