#pragma once
// The "Data File Transfer" page: the gauge's files on the left (from the
// gauge's directory listing), the host folder's files on the right, and
// between them download, upload and screen capture; below the host list the
// legacy report's export and import. Every gauge operation opens the gauge,
// runs, and ends with a reset and close. The Data View button is enabled by
// the host list's rules but opens nothing until the data view exists.
#include "core/CString.h"
#include "gaugelink/FileListItem.h"
#include "gaugelink/GaugeCommands.h"
#include "gaugelink/GaugeConnection.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/ListCtrl.h"
#include "ui/ProgressCtrl.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"

#include <deque>
#include <functional>
#include <string>

class UploadTrace;

constexpr int IDD_FILE_TRANSFER = 130;
constexpr int IDC_PROGRESS_TRANSFER = 1003;
constexpr int IDC_BTN_FILE_TO_GUAGE = 1004;
constexpr int IDC_BTN_FILE_FROM_GUAGE = 1005;
constexpr int IDC_LIST_HOST_FILES = 1006;
constexpr int IDC_EDIT_HOST_DIR = 1007;
constexpr int IDC_BTN_HOST_DIR = 1008;
constexpr int IDC_LIST_GAUGE_FILES = 1009;
constexpr int IDC_BTN_GUAGE_DIR = 1010;
constexpr int IDC_BTN_HOST_DIR_REFRESH = 1011;
constexpr int IDC_STATIC_STATUS_LINE = 1012;
constexpr int IDC_STATIC_TRANSFER_LOGO = 1033;
constexpr int IDC_BTN_DATAVIEW = 1036;
constexpr int IDC_BTN_EXPORT = 1037;
constexpr int IDC_BTN_IMPORT = 1038;
constexpr int IDC_BTN_SCREENCAPTURE = 1039;
constexpr int IDC_STATIC_GAGE = 1055;
constexpr int IDC_STATIC_HOSTPC = 1056;
constexpr int IDC_STATIC_TRANSFER_PROGRESS = 1057;
constexpr int IDC_STATIC_STATUS = 1058;
constexpr int IDC_COMBO_GAUGE_FOLDER = 1083;
constexpr int IDC_COMBO_STORAGE = 1088;

inline constexpr int kDownloadProgressEnd = 100000;
inline constexpr int kWaitAfterUploadMs = 500;

class CFileTransferPage : public CPropertyPage {
  public:
    CFileTransferPage();
    ~CFileTransferPage() override;

    CStatic m_staticLogo;
    CProgressCtrl m_progressTransfer;
    CListCtrl m_listGaugeFiles;
    CListCtrl m_listHostFiles;
    CString m_strStatus;
    CString m_strHostFolder;
    CString m_strMediaType;
    GaugeConnection m_gauge; // the device object and the open and newer-gauge flags
    CComboBox m_comboStorage;
    CComboBox m_comboGaugeFolder;
    CString m_strStorage;
    CString m_strGaugeFolder;
    int m_bScreenCapture = 0;

    // The desktop's open of a host file (double click); tests replace it.
    std::function<void(const std::string& path)> m_shellOpen;

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedRefreshGaugeList();
    void OnBnClickedDownload();
    void OnBnClickedUpload();
    void OnBnClickedScreenCapture();
    void OnBnClickedExport();
    void OnBnClickedImport();
    void OnBnClickedSelectDirectory();
    void OnBnClickedRefreshDirectory();
    void OnEnKillfocusHostFolder();
    void OnCbnSelchangeStorage();
    void OnNMClickGaugeList();
    void OnNMClickHostList();
    void OnLvnKeydownHostList(int key);
    void OnNMDblclkHostList();
    void OnLvnColumnclickList(CListCtrl& list, int column);

    void ListHostFolder(const CString& folder);
    void DisableTransferButtons();

    // Shared by both lists: flipped before every column sort, starts at 1.
    static bool s_bSortToggle;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnShowWindow(BOOL show, unsigned status) override;
    void OnDestroy() override;

  private:
    void SetControlTexts();
    void SetupListColumns(CListCtrl& list);
    void FillList(CListCtrl& list, std::deque<FileListItem>& records, std::vector<FileListItem> items);
    static void ClearListItems(CListCtrl& list);
    const FileListItem* RecordAt(const CListCtrl& list, int row) const;
    void OnLvnGetdispinfoList(const CListCtrl& list, NotifyInfo& info) const;
    void ApplyHostButtons(bool upload, bool dataView, bool exportReport, bool importReport);
    void EnableControl(int id, bool enable);
    void SetStatus(const CString& status);
    int HostSelectionMark() const;
    void RestoreHostSelection(int row);
    // The text made the host folder: absolute, as the edit then shows it.
    void TakeHostFolder(const CString& text);

    // The gauge side.
    GaugeSelection Selection() const;
    GaugeSelection SelectionOnceOpen(bool newProtocol);
    void OpenAndDrainGauge();
    void DownloadOne(const CString& listedName);
    void SaveDownload(const CString& listedName, const std::string& content, bool binary);
    bool UploadOne(const CString& name, UploadTrace& trace);
    void ShowProgress(int position);

    std::deque<FileListItem> m_gaugeRecords;
    std::deque<FileListItem> m_hostRecords;
    bool m_bDestroying = false;
};
