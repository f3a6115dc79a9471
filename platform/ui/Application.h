#pragma once
// The window layer's start: the Qt application and the real message boxes
// and file dialogs, captioned with the program file's base name.
#include <memory>

class QApplication;

namespace ui {

class Application {
  public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

  private:
    std::unique_ptr<QApplication> app_;
    struct Services;
    std::unique_ptr<Services> services_;
};

} // namespace ui
