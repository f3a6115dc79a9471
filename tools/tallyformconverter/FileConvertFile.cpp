/*
 * Sets up the page that converts a CSV file by running the external program "Tallyform Converter",
 * with PercentJudge reading its output. The constructor gives ConversionPage the control ids, the
 * text keys, the file filter and the timings, and maps the two buttons. The shared page handles
 * choosing the file, running the program and showing progress.
 */
#include "tools/tallyformconverter/FileConvertFile.h"

#include "app/core/LumaqApp.h"
#include "tools/tallyformconverter/PercentJudge.h"

namespace tools::tallyformconverter {

// Polls every 100 ms, adds no pause after a run, and leaves the progress bar as it is when a
// conversion starts.
CFileConvertFile::CFileConvertFile()
    : ConversionPage(IDD_FILE_CONVERT_FILE,
                     {.selectButton = IDC_SELECT_FILE_CONVERT,
                      .fileEdit = IDC_EDIT_FILE,
                      .convertButton = IDC_BTN_CONVERT,
                      .progress = IDC_PROGRESS,
                      .status = IDC_STATUS_TEXT,
                      .logo = IDC_LOGO,
                      .runLockedButtons = {},
                      .textGroup = app::UiGroup::FileConvert,
                      .titleKey = "IDD_DIALOG_TITLE_FILECONVERT",
                      .texts = {{IDC_SELECT_FILE_CONVERT, "IDC_SELECT_FILE_CONVERT"},
                                {IDC_BTN_CONVERT, "IDC_BTN_CONVERT"},
                                {IDC_STATIC_CONVERT_PROGRESS, "IDC_STATIC_CONVERT_PROGRESS"},
                                {IDC_STATIC_CONVERT_STATUS, "IDC_STATIC_CONVERT_STATUS"}},
                      .filter = "CSV Files (*.csv)|*.csv||",
                      .pollMs = 100,
                      .pauseAfterRun = std::chrono::milliseconds(0),
                      .resetProgressAtConvert = false}) {
    MapCommand(IDC_SELECT_FILE_CONVERT, BN_CLICKED, [this] { OnBnClickedSelectFile(); });
    MapCommand(IDC_BTN_CONVERT, BN_CLICKED, [this] { OnBnClickedConvert(); });
}

BOOL CFileConvertFile::OnInitDialog() {
    ConversionPage::OnInitDialog();
    // The text table holds "File:" once, with the firmware page's texts.
    SetDlgItemText(IDC_STATIC_FILE,
                   app::LumaqApp().GetUiText(app::UiGroup::SoftwareUpgrade, "IDC_STATIC_FILE"));
    return TRUE;
}

// The program gets the chosen file and GET_PERCENT_DONE. Each click makes a new judge, so its
// counter and failure flag start from zero for every conversion.
void CFileConvertFile::OnBnClickedConvert() {
    Convert(ProgramPath("Tallyform Converter"), {m_strFile, "GET_PERCENT_DONE"},
            std::make_unique<tools::tallyformconverter::PercentJudge>());
}

} // namespace tools::tallyformconverter
