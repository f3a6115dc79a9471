#pragma once
// The multi-line edit of a page that shows a ShownStream. It takes over the
// page's edit (DDX_Control) and, while that is a window, brings it up to date
// every kStreamEditIntervalMs on the user-interface thread: it appends what
// is new, and sets the whole text only when the stream dropped its oldest
// part, started afresh or was asked to redraw; the view follows the newest
// text. So the window's work does not grow with the stream, and the reader
// thread posts nothing per packet.
#include "tools/reader/ShownStream.h"
#include "ui/Edit.h"

#include <functional>

namespace tools {

inline constexpr unsigned kStreamEditIntervalMs = 200;

class CStreamEdit : public CEdit {
  public:
    // After the edit showed an update (the page keeps its copy of the text
    // and its counts with it).
    using ShownHandler = std::function<void(const ShownStream::Update&)>;

    CStreamEdit(ShownStream& stream, ShownHandler onShown = nullptr);

    // Shows what is new at once (nothing when nothing came).
    void ShowUpdate();
    // Shows the stream's whole text at once.
    void ShowWhole();

  protected:
    void OnAttached() override;
    void OnTimer(unsigned id) override;

  private:
    void Show(const ShownStream::Update& update);

    ShownStream& stream_;
    ShownHandler onShown_;
};

} // namespace tools
