#pragma once
// The names of the Qt properties the window layer keeps on its widgets, in
// one place for the layer and for tools that look at a running program.

namespace ui::property {

// Set on a dialog's top widget.
inline constexpr char kDialog[] = "quorixDialog";
// The control id of a control.
inline constexpr char kControlId[] = "quorixId";
// A control's text as the program set it, before mnemonics are stripped.
inline constexpr char kText[] = "quorixText";
// A static text that shows '&' as it stands.
inline constexpr char kNoPrefix[] = "quorixNoPrefix";
// A combo box or list that keeps its items sorted.
inline constexpr char kSort[] = "quorixSort";
// Set on a top-level window: how many synchronous operations run in it.
inline constexpr char kOperations[] = "quorixOperations";

} // namespace ui::property
