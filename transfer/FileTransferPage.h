#pragma once
// The "Data File Transfer" page: the gauge's files on the left (from the
// gauge's directory listing), the host folder's files on the right, and
// between them download, upload and screen capture; below the host list the
// legacy report's export and import. Every gauge operation opens the gauge,
// runs, and ends with a reset and close. The Data View button opens the
// selected host file through m_openDataView, which the program sets (the data
// view lies above this layer).
#include "app/core/HostFolder.h"
#include "commlib/core/FileReplySink.h"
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
#include "ui/SynchronousOperation.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace transfer {

class UploadTrace;
struct Outcome;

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
    CFileTransferPage(const gaugelink::LinkSettings& link, gaugelink::LinkReporter& reporter,
                      const app::HostFolders& hostFolders);
    ~CFileTransferPage() override;

    CStatic m_staticLogo;
    CProgressCtrl m_progressTransfer;
    CListCtrl m_listGaugeFiles;
    CListCtrl m_listHostFiles;
    CString m_strStatus;
    CString m_strHostFolder;
    CString m_strMediaType;
    gaugelink::GaugeConnection m_gauge; // the device object and the open and newer-gauge flags
    const app::HostFolders& m_hostFolders;
    CComboBox m_comboStorage;
    CComboBox m_comboGaugeFolder;
    CString m_strStorage;
    CString m_strGaugeFolder;
    int m_bScreenCapture = 0;

    // The desktop's open of a host file (double click); tests replace it.
    // failed may be called from any thread when the file could not be opened.
    std::function<void(const std::string& path, std::function<void()> failed)> m_shellOpen;
    // Opens a new data view window: the name in upper case for its captions,
    // the full path for reading. Nothing opens while it is empty.
    std::function<void(const CString& name, const CString& path)> m_openDataView;

    // The handlers, public so the page can be driven as the user would.
    void OnBnClickedRefreshGaugeList();
    void OnBnClickedDownload();
    void OnBnClickedUpload();
    void OnBnClickedScreenCapture();
    void OnBnClickedDataView();
    void OnBnClickedExport();
    void OnBnClickedImport();
    void OnBnClickedSelectDirectory();
    void OnBnClickedRefreshDirectory();
    void OnEnKillfocusHostFolder();
    void OnCbnSelchangeStorage();
    void OnNMClickGaugeList();
    void OnNMClickHostList();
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
    bool PreTranslateKeyDown(int vk, bool control) override;

  private:
    void SetControlTexts();
    void FillList(CListCtrl& list, std::deque<gaugelink::FileListItem>& records,
                  std::vector<gaugelink::FileListItem> items);
    static void ClearListItems(CListCtrl& list);
    const gaugelink::FileListItem* RecordAt(const CListCtrl& list, int row) const;
    void OnLvnGetdispinfoList(const CListCtrl& list, NotifyInfo& info) const;
    void ApplyHostButtons(bool upload, bool dataView, bool exportReport, bool importReport);
    void EnableControl(int id, bool enable);
    void SetStatus(const CString& status);
    int HostSelectionMark() const;
    void RestoreHostSelection(int row);
    // The text made the host folder: absolute, as the edit then shows it,
    // and Settings.ini's when it changed.
    void TakeHostFolder(const CString& text);

    // The gauge side.
    gaugelink::GaugeSelection Selection() const;
    gaugelink::GaugeSelection SelectionOnceOpen(bool newProtocol);
    // Opens the gauge unless open and reads off what it still sends; false
    // when it did not stop and was given up (closed; the status says so).
    bool OpenAndDrainGauge();
    // The drain's reads and end: the window stays painted, and the status
    // says what the page waits for while the gauge still sends.
    void OnGaugeDrainRead(std::size_t bytesSoFar);
    void OnGaugeDrained(commlib::core::DrainEnd end);
    void DownloadOne(const CString& listedName);
    void SaveDownload(const CString& listedName, commlib::core::FileReplySink& file);
    void ShowRefused(const Outcome& refusal);
    void ShowNotSaved(const CString& listedName, const commlib::core::FileReplySink& file);
    bool UploadOne(const CString& name, UploadTrace& trace);
    void ShowProgress(int position);

    // A gauge operation of a handler: the window stays painted and takes no
    // input, and runs no other command, until the handler returns.
    class Operation {
      public:
        explicit Operation(CFileTransferPage& page) : page_(page) {
            page_.m_operation.emplace(page_);
            page_.m_bGaugeGivenUp = false;
        }
        ~Operation() { page_.m_operation.reset(); }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

      private:
        CFileTransferPage& page_;
    };
    std::optional<ui::SynchronousOperation> m_operation;
    bool m_bWaitShown = false;     // the status says the page waits for the gauge
    CString m_strStatusBeforeWait; // and shows this again when the gauge is quiet
    bool m_bGaugeGivenUp = false;  // this operation gave up a gauge that did not stop

    std::deque<gaugelink::FileListItem> m_gaugeRecords;
    std::deque<gaugelink::FileListItem> m_hostRecords;
    bool m_bDestroying = false;
    // The host folder Settings.ini holds from this page (or the one it started in).
    CString m_strSavedHostFolder;
};

} // namespace transfer
