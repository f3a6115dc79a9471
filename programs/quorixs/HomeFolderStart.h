#pragma once
// A desktop's menu starts a program in whatever folder the menu runs in,
// while the start-up takes its settings, its trace and its first data folder
// from the folder it is started in. The desktop entry asks for the user's
// home folder, which the user owns.
namespace quorixs {

inline constexpr char kInHomeFolderArgument[] = "--in-home-folder";

// Makes the user's home folder (platform::HomeFolder) the current directory
// when an argument is kInHomeFolderArgument. Without a home, or one that
// cannot be entered, stderr says so and the program starts where it was
// started.
void EnterHomeFolderWhenAsked(int argc, char** argv);

} // namespace quorixs
