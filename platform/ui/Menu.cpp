/*
 * Stores menu items in call order; a separator keeps no text.
 */
#include "ui/Menu.h"

bool CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
    items_.push_back({flags, id, (flags & MF_SEPARATOR) ? std::string() : text});
    return true;
}
