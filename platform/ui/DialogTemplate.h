#pragma once
// Dialog templates as data: the ids, captions, sizes and positions (in dialog
// units) and styles of a dialog and its controls, read from the text files of
// resources/dialogs/ that the program carries as Qt resources.
//
// A template file:
//   dialog 131 252 172                      id, width, height
//   caption "Select Directory for Data Files"
//   font "MS Sans Serif" 8
//   style caption sysmenu modalframe
//   control 1 button "OK" 195 7 50 14 default
//   control 1009 tree "" 13 13 174 125 border tabstop
// Styles the layer knows (others are kept and ignored):
//   dialog:    hidden (no window is shown), minimizebox, child (a page)
//   any:       tabstop, disabled, hidden; group starts a new radio group
//   button:    default
//   edit:      uppercase, number, multiline, readonly, password, autohscroll,
//              center, right, noborder
//   static:    noprefix, center, right, vcenter, nowrap, sunken, border
//   picture:   icon (the program icon), sunken, border
//   combo:     dropdown (else a drop-down list), sort
//   list:      single, sortascending, sortdescending, nocolumnheader
//   scrollbar: vert (else horizontal)
// A control of kind custom names its window class as its text; the class
// comes from RegisterControlClass (ui/CustomControl.h).
// Lines starting with '#' are comments. In quoted text a backslash takes the
// next character as it stands (a quote or a backslash).
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class ControlKind {
    Button,
    CheckBox,
    Radio,
    Edit,
    Static,
    Group,
    Picture,
    Combo,
    List,
    Tree,
    Progress,
    ScrollBar,
    Custom
};

struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::set<std::string> styles;
    bool Has(std::string_view style) const { return styles.count(std::string(style)) != 0; }
};

struct DialogTemplate {
    int id = 0;
    int cx = 0, cy = 0; // dialog units
    std::string caption;
    std::string fontName = "MS Shell Dlg";
    int fontSize = 8;
    std::set<std::string> styles;
    std::vector<ControlTemplate> controls;
    bool Has(std::string_view style) const { return styles.count(std::string(style)) != 0; }
    const ControlTemplate* Control(int id) const;
};

// Parses one template file; on failure nullopt and a message naming the line.
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error = nullptr);

// The template with this id among the program's resources, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

} // namespace ui
