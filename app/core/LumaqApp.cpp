/*
 * Fills the interface-text table with the built-in English texts at construction, and returns the
 * current application object or a process-wide default one.
 */
#include "app/core/LumaqApp.h"

#include "app/core/StringTable.h"

namespace app {

CLumaqAppApp::CLumaqAppApp() {
    // English until the language tables are loaded.
    for (const UiTextEntry& entry : UiTextEntries())
        m_strUiText.Add(entry.builtInId != kNoBuiltInString ? LoadBuiltInString(entry.builtInId)
                                                            : CString(entry.defaultText));
}

CLumaqAppApp& LumaqApp() {
    if (auto* app = dynamic_cast<CLumaqAppApp*>(AfxGetApp()))
        return *app;
    static CLumaqAppApp fallback;
    return fallback;
}

} // namespace app
