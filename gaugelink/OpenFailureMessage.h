#pragma once
// The text shown when the gauge cannot be opened, in the current language,
// with the gauge name put in.
#include "core/CString.h"

CString UsbOpenFailureMessage();
