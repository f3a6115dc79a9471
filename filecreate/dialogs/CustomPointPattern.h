#pragma once
// The custom point list of the dialogs with custom or test points: the
// chosen preset's names, or for "Manual" the names of the embedded custom
// point dialog's last accepted OK, and the text, first and last name they give.
#include "core/CString.h"
#include "filecreate/dialogs/CustomPointDlg.h"

#include <string>
#include <vector>

namespace filecreate {

constexpr int IDC_COMBO_CUSTOM_POINT = 1130; // the preset list
constexpr int IDC_STATIC_CUSTOM_POINT_TEXT = 1100;

class CustomPointPattern {
  public:
    CCustomPoint m_dlgCustomPoint; // keeps its texts from one "Manual" to the next
    std::vector<std::string> m_arrPoints;
    CString m_strListText; // the preset's names joined by "-"; empty for "Manual"
    CString m_strFirst, m_strLast;

    // An empty preset (no selection) only empties the text.
    void Apply(const CString& preset);
};

} // namespace filecreate
