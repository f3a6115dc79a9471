#pragma once
// The "Edit Location Names" dialog: one row per location of one dimension of
// a manual grid, its label edited in place, filled by the auto labeller or
// from a ".ulb" label file, and saved to one. OK hands back one label per
// location, each within the label size and of the location-label characters.
#include "core/CString.h"
#include "filecreate/dialogs/LocationNamesEditor.h"
#include "ui/Dialog.h"
#include "widgets/EditableListCtrl.h"

#include <optional>
#include <string>
#include <vector>

namespace filecreate {

constexpr int IDD_LOCATION_NAMES = 186;
constexpr int IDC_STATIC_LABEL_SIZE = 1198;
constexpr int IDC_EDIT_LABEL_SIZE = 1199;
constexpr int IDC_LIST_LOCATION_LABELS = 1221;
constexpr int IDC_BTN_AUTO_LABELER = 1047;
constexpr int IDC_BTN_OPEN_LABELS = 1048;
constexpr int IDC_BTN_SAVE_LABELS_AS = 1049;

class CLocationNames : public CDialog {
  public:
    explicit CLocationNames(CWnd* parent = nullptr);

    int m_nLabelSize = 17; // IDC_EDIT_LABEL_SIZE: the longest label of this dimension
    widgets::CEditableListCtrl m_listLabels;
    int m_nLabelSizeLimit = 19;           // 20 less one per other dimension
    int m_nLocations = 0;                 // rows, 1 to 100
    int m_nMaxLabelSize = 17;             // what the other dimensions' labels leave
    std::vector<std::string> m_arrLabels; // in: the current labels; after OK: one per row

    void OnBnClickedOk();
    void OnBnClickedAutoLabeler();
    void OnBnClickedOpen();
    void OnBnClickedSaveAs();
    // 0, or -1 after the message with the focus on the size edit.
    int ValidateLabelSize();
    // m_arrLabels from the rows' labels, row 1 first.
    void CollectLabels();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

  private:
    void OnNMClickLabelList(NotifyInfo& note);
    LRESULT OnEndLabelEdit(LPARAM report);
    // Where the Open and Save As boxes start.
    static std::string LabelFileFolder();
    void ShowFileError(const std::string& path) const;
    int RefuseLabelSize(const CString& text);
};

// The location-name dialog behind the manual dialogs' LocationNamesEditor:
// runs CLocationNames for the request, its labels when it ended with OK.
std::optional<std::vector<std::string>> RunLocationNamesDialog(const LocationNamesRequest& request);

} // namespace filecreate
