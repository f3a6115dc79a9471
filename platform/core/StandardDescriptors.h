#pragma once
// The descriptors 0, 1 and 2 of a program kept open from its start. One that
// whoever started the program closed (prog <&- >&-) would go to the first
// file the program opens, which would then get the console's lines or be
// read as its input: it is opened on /dev/null instead, as daemons and
// shells do. Only a program's main calls it, before it opens anything: a
// library leaves its caller's descriptors as it finds them.
namespace platform {

// False when one was closed and /dev/null could not take its place.
bool OpenClosedStandardDescriptors();

} // namespace platform
