#pragma once
// The class library's application object: the one object a program derives
// from it is reached through AfxGetApp(). Constructing an application object
// makes it the current one; destroying it brings back the newest one still alive, so a test
// can put a fresh object in place for its own lifetime.
#include "core/WinTypes.h"

class CWnd;

class CWinApp {
  public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The program's start-up; the program ends when it returns FALSE.
    virtual BOOL InitInstance() { return FALSE; }

    // The main window, set by the start-up once its dialog exists.
    CWnd* m_pMainWnd = nullptr;
};

// The current application object, or nullptr when none exists.
CWinApp* AfxGetApp();
