#include "tools/reader/StreamEdit.h"

namespace tools {

namespace {
constexpr unsigned kShowTimer = 1;
}

CStreamEdit::CStreamEdit(ShownStream& stream, ShownHandler onShown)
    : stream_(stream), onShown_(std::move(onShown)) {}

void CStreamEdit::OnAttached() {
    CEdit::OnAttached();
    SetTimer(kShowTimer, kStreamEditIntervalMs);
}

void CStreamEdit::OnTimer(unsigned) {
    ShowUpdate();
}

void CStreamEdit::ShowUpdate() {
    if (const auto update = stream_.TakeUpdate())
        Show(*update);
}

void CStreamEdit::ShowWhole() {
    Show(stream_.Whole());
}

void CStreamEdit::Show(const ShownStream::Update& update) {
    // Either way the caret ends at the end, so the newest text is in view.
    if (update.whole) {
        SetWindowText(update.text);
        SetSel(-1, -1);
    } else if (!update.text.empty()) {
        SetSel(-1, -1);
        ReplaceSel(update.text);
    }
    if (onShown_)
        onShown_(update);
}

} // namespace tools
