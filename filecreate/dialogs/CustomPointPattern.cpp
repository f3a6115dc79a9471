/*
 * Sets the point names, list text and first and last names from a preset, or from the custom point
 * dialog when the preset gives no names.
 */
#include "filecreate/dialogs/CustomPointPattern.h"

#include "filecreate/CustomPoints.h"

namespace filecreate {

void CustomPointPattern::Apply(const CString& preset) {
    if (preset.IsEmpty()) {
        m_strListText.Empty();
    } else if (const auto names = filecreate::CustomPointPreset(preset)) {
        m_arrPoints = *names;
        m_strListText = filecreate::CustomPointListText(*names);
    } else {
        m_strListText.Empty();
        m_dlgCustomPoint.DoModal();
        m_arrPoints.assign(m_dlgCustomPoint.m_arrPoints.begin(), m_dlgCustomPoint.m_arrPoints.end());
    }
    // An empty preset leaves the names as they were, so first and last still come from them.
    m_strFirst = filecreate::FirstCustomPoint(m_arrPoints);
    m_strLast = filecreate::LastCustomPoint(m_arrPoints);
}

} // namespace filecreate
