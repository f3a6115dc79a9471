#pragma once
// The "File Converter" page: converts a data-logger file (".zen") into a
// detailed or a grid CSV file by running Zentas_DL_File_Converter from the
// program's folder, reading its console lines as ConsoleJudge says.
#include "tools/convertershared/ConversionPage.h"

namespace tools::zentasconverter {

constexpr int IDD_FILE_CONVERTER = 193;

class CFileConverter : public tools::convertershared::ConversionPage {
  public:
    static constexpr int IDC_STATIC_NATIVE_FILE = 1247;
    static constexpr int IDC_BTN_BROWSE = 1248;
    static constexpr int IDC_STATIC_OUTPUT_FORMAT = 1249;
    static constexpr int IDC_RADIO_DETAILED = 1250;
    static constexpr int IDC_RADIO_GRID = 1251;
    static constexpr int IDC_EDIT_FILE = 1252;
    static constexpr int IDC_BTN_CONVERT_FILE = 1253;
    static constexpr int IDC_STATIC_FILE_CONVERT_PROGRESS = 1254;
    static constexpr int IDC_STATIC_FILE_CONVERT_STATUS = 1255;
    static constexpr int IDC_PROGRESS = 1177;
    static constexpr int IDC_STATUS_TEXT = 1179;
    static constexpr int IDC_LOGO = 1033;

    CFileConverter();

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedBrowse() { ChooseFile(); }
    void OnBnClickedConvert();

  protected:
    BOOL OnInitDialog() override;
};

} // namespace tools::zentasconverter
