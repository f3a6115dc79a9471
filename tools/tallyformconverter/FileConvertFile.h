#pragma once
// The "QVRX File Convert" page: converts a CSV data file by running the
// older converter "Tallyform Converter" from the program's folder, which
// prints its progress as numbers (PercentJudge). The program is not part of
// the system: without it the conversion fails.
#include "tools/convertershared/ConversionPage.h"

namespace tools::tallyformconverter {

constexpr int IDD_FILE_CONVERT_FILE = 184;

class CFileConvertFile : public tools::convertershared::ConversionPage {
  public:
    static constexpr int IDC_EDIT_FILE = 1014;
    static constexpr int IDC_LOGO = 1033;
    static constexpr int IDC_STATIC_FILE = 1059;
    static constexpr int IDC_BTN_CONVERT = 1174;
    static constexpr int IDC_SELECT_FILE_CONVERT = 1175;
    static constexpr int IDC_PROGRESS = 1177;
    static constexpr int IDC_STATIC_CONVERT_PROGRESS = 1178;
    static constexpr int IDC_STATUS_TEXT = 1179;
    static constexpr int IDC_STATIC_CONVERT_STATUS = 1180;

    CFileConvertFile();

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedSelectFile() { ChooseFile(); }
    void OnBnClickedConvert();

  protected:
    BOOL OnInitDialog() override;
};

} // namespace tools::tallyformconverter
