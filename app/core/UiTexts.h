#pragma once
// The interface-text table: captions, labels, button texts and column titles
// of every page and dialog, each with its English default, and the check
// messages that file creation shows from this table. An entry is named by its
// group (the page or dialog that shows it) and its Language.ini key; a few
// keys serve entries of two groups, each with its own default.
#include <span>
#include <string_view>

namespace app {

enum class UiGroup {
    MainWindow, // the property sheet around the pages
    FileTransfer,
    SoftwareUpgrade,
    Terminal,
    DataView,
    FolderPicker,
    Preferences,
    FileMerge,
    FileCreate,
    UserVelocity,
    Notes,
    CustomPoint, // the custom point names of the file-type dialogs
    ManualFiles, // manual file types, location names, auto labeller
    FileConvert, // the second converter page
    FileConverter,
    ExcelInterface,
    CheckMessages, // dimension, ID and step check messages
};

struct UiTextEntry {
    UiGroup group;
    std::string_view key;
    // Interface texts: the English default for a missing key.
    std::string_view defaultText;
    // Check messages: the built-in string for an empty or missing text (0 for none).
    int builtInId;
};

// Every entry, in load order.
std::span<const UiTextEntry> UiTextEntries();

// Index of the entry in UiTextEntries(), or -1.
int FindUiTextEntry(UiGroup group, std::string_view key);

} // namespace app
