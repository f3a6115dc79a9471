#pragma once
// A window's system menu. Linux windows have none, so the layer shows it as
// the window's context menu; a chosen item reaches OnSysCommand.
#include <string>
#include <vector>

constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;

class CMenu {
  public:
    struct Item {
        unsigned flags = MF_STRING;
        unsigned id = 0;
        std::string text;
    };
    bool AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});
    const std::vector<Item>& Items() const { return items_; }

  private:
    std::vector<Item> items_;
};
