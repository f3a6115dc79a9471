#pragma once
// The text shown when the gauge cannot be opened or is not found, in the
// current language, with the gauge name put in: the language's own
// "IDS_ERR_USBOPEN" and its tip, else the built-in English text. Every page
// that looks for a gauge shows this one text.
#include "core/CString.h"

namespace app {

CString UsbOpenFailureMessage();

} // namespace app
