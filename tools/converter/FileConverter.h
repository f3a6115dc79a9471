#pragma once
// The converter page. So far the page with its caption.
#include "ui/PropertyPage.h"

constexpr int IDD_FILE_CONVERTER = 193;

class CFileConverter : public CPropertyPage {
  public:
    CFileConverter() : CPropertyPage(IDD_FILE_CONVERTER) {}
};
