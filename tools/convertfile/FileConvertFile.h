#pragma once
// The second converter page. So far the page with its caption.
#include "ui/PropertyPage.h"

constexpr int IDD_FILE_CONVERT_FILE = 184;

class CFileConvertFile : public CPropertyPage {
  public:
    CFileConvertFile() : CPropertyPage(IDD_FILE_CONVERT_FILE) {}
};
