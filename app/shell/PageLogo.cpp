/*
 * Loads the application's logo bitmap, when a path is set, into a page's picture.
 */
#include "app/shell/PageLogo.h"

#include "app/core/LumaqApp.h"

namespace app {

void ShowLogo(CStatic& picture) {
    const CString& path = LumaqApp().m_strLogoBitmapPath;
    if (!path.IsEmpty())
        picture.LoadBitmapFile(path);
}

} // namespace app
