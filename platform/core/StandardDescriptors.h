#pragma once
// The standard descriptors 0, 1 and 2, and the files a process opens. One
// that whoever started a program closed (prog <&- >&-) would go to the first
// file the program opens, which would then get the console's lines or be
// read as its input: a program's main opens it on /dev/null before it opens
// anything, as daemons and shells do. A library leaves its caller's
// descriptors as it finds them; a file it writes whole keeps off them
// (core/WholeFile.h), as do a child process's pipes (core/ChildProcess.h).
namespace platform {

// For a program's main, first of all. False when one was closed and
// /dev/null could not take its place.
bool OpenClosedStandardDescriptors();

// A descriptor of the program's own that took 0, 1 or 2 (free in a library's
// caller that closed them) moved above them, close-on-exec: what the process
// writes to its console or reads as its input must never reach it. The
// descriptor, or -1 with errno set (the one given is closed either way).
int MoveAboveStandardDescriptors(int fd);

} // namespace platform
