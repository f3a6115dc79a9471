#pragma once
// The descriptors 0, 1 and 2 of a program kept open from its start, and a
// descriptor of the program's own kept off them. One that
// whoever started the program closed (prog <&- >&-) would go to the first
// file the program opens, which would then get the console's lines or be
// read as its input: it is opened on /dev/null instead, as daemons and
// shells do. Only a program's main calls it, before it opens anything: a
// library leaves its caller's descriptors as it finds them.
namespace platform {

// False when one was closed and /dev/null could not take its place.
bool OpenClosedStandardDescriptors();

// A descriptor of the program's own that took 0, 1 or 2 (free in a library's
// caller that closed them) moved above them, close-on-exec: what the process
// writes to its console or reads as its input must never reach it. The
// descriptor, or -1 with errno set (the one given is closed either way).
int MoveAboveStandardDescriptors(int fd);

} // namespace platform
