/*
 * Builds the File Converter page on the shared conversion page. The constructor hands it the
 * control ids, the text keys for the page's language, the ".zen" file filter and the run timing,
 * then maps the browse and convert buttons. Converting runs the converter program from the
 * program's folder with the chosen file, a format letter and "a", and reads its console through a
 * new ConsoleJudge.
 */
#include "tools/zentasconverter/FileConverter.h"

#include "tools/zentasconverter/ConsoleJudge.h"

namespace tools::zentasconverter {

CFileConverter::CFileConverter()
    : ConversionPage(IDD_FILE_CONVERTER,
                     {.selectButton = IDC_BTN_BROWSE,
                      .fileEdit = IDC_EDIT_FILE,
                      .convertButton = IDC_BTN_CONVERT_FILE,
                      .progress = IDC_PROGRESS,
                      .status = IDC_STATUS_TEXT,
                      .logo = IDC_LOGO,
                      .runLockedButtons = {IDC_RADIO_DETAILED, IDC_RADIO_GRID},
                      .textGroup = app::UiGroup::FileConverter,
                      .titleKey = "IDD_DIALOG_TITLE_FILECONVERTER",
                      .texts = {{IDC_STATIC_NATIVE_FILE, "IDC_STATIC_NATIVE_FILE"},
                                {IDC_BTN_BROWSE, "IDC_BTN_BROWSE"},
                                {IDC_STATIC_OUTPUT_FORMAT, "IDC_STATIC_OUTPUT_FORMAT"},
                                {IDC_RADIO_DETAILED, "IDC_RADIO_DETAILED"},
                                {IDC_RADIO_GRID, "IDC_RADIO_GRID"},
                                {IDC_BTN_CONVERT_FILE, "IDC_BTN_CONVERT_FILE"},
                                {IDC_STATIC_FILE_CONVERT_PROGRESS, "IDC_STATIC_FILE_CONVERT_PROGRESS"},
                                {IDC_STATIC_FILE_CONVERT_STATUS, "IDC_STATIC_FILE_CONVERT_STATUS"}},
                      .filter = "ZEN Files (*.zen)|*.zen||",
                      .pollMs = 50,
                      .pauseAfterRun = std::chrono::milliseconds(1000),
                      .resetProgressAtConvert = true}) {
    MapCommand(IDC_BTN_BROWSE, BN_CLICKED, [this] { OnBnClickedBrowse(); });
    MapCommand(IDC_BTN_CONVERT_FILE, BN_CLICKED, [this] { OnBnClickedConvert(); });
}

BOOL CFileConverter::OnInitDialog() {
    ConversionPage::OnInitDialog();
    // Detailed is checked on every opening, so a format is already chosen before the first
    // convert.
    CheckDlgButton(IDC_RADIO_DETAILED, BST_CHECKED);
    return TRUE;
}

void CFileConverter::OnBnClickedConvert() {
    // The mode is "d" unless the grid button is checked; the later test wins, so a checked grid
    // always gives "g".
    std::string mode = "d";
    if (IsDlgButtonChecked(IDC_RADIO_DETAILED))
        mode = "d";
    if (IsDlgButtonChecked(IDC_RADIO_GRID))
        mode = "g";
    // Each run gets a new judge, because a judge keeps its markers, its last error line and its
    // progress count for one output only.
    Convert(ProgramPath("Zentas_DL_File_Converter"), {m_strFile, mode, "a"},
            std::make_unique<tools::zentasconverter::ConsoleJudge>());
}

} // namespace tools::zentasconverter
