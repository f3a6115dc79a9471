// The gauge side of the transfer page: the listing, download, screen
// capture and upload, and the legacy report's export and import.
#include "DownloadedFile.h"
#include "FileLimits.h"
#include "FileListRules.h"
#include "FileTransferPage.h"
#include "PageMessages.h"
#include "ReportExport.h"
#include "ReportImport.h"
#include "TransferOutcome.h"
#include "UploadTrace.h"
#include "app/core/FileWork.h"
#include "app/core/GaugeWaitTexts.h"
#include "app/core/LumaqApp.h"
#include "app/core/OverwriteAndOutcome.h"
#include "commlib/core/FileReplySink.h"
#include "commlib/core/GaugeEndpoints.h"
#include "core/Ascii.h"
#include "core/Clock.h"
#include "core/FileName.h"
#include "core/MessageBox.h"
#include "core/RegularFile.h"
#include "gaugelink/GaugeListing.h"
#include "gaugelink/GaugeProtocol.h"
#include "ui/UiThread.h"

#include <algorithm>
#include <cstring>

namespace transfer {

namespace {

constexpr const char* kStatusComplete = "Transfer complete";
constexpr const char* kStatusFailed = "File transfer failed";

} // namespace

void CFileTransferPage::SetStatus(const CString& status) {
    m_strStatus = status;
    UpdateData(FALSE);
    if (m_operation)
        m_operation->RefreshNow();
}

// Called after every packet: shown at most every 50 ms while an operation runs.
void CFileTransferPage::ShowProgress(int position) {
    if (m_operation) {
        m_operation->SetProgress(m_progressTransfer, position);
        m_operation->Refresh();
        return;
    }
    m_progressTransfer.SetPos(position);
    m_progressTransfer.UpdateWindow();
}

gaugelink::GaugeSelection CFileTransferPage::Selection() const {
    return {m_gauge.IsNewProtocol(), m_strStorage, m_strGaugeFolder, app::LumaqApp().m_strMediaType};
}

bool CFileTransferPage::OpenAndDrainGauge() {
    if (m_gauge.IsOpen())
        return true;
    m_gauge.OpenGauge();
    return m_gauge.DrainGaugeInput() != commlib::core::DrainEnd::GivenUp;
}

void CFileTransferPage::OnGaugeDrainRead(std::size_t bytesSoFar) {
    if (!m_operation)
        return;
    if (bytesSoFar > 0 && !m_bWaitShown) {
        m_bWaitShown = true;
        m_strStatusBeforeWait = m_strStatus;
        SetStatus(app::GaugeStillSendingText());
        return;
    }
    m_operation->Refresh();
}

void CFileTransferPage::OnGaugeDrained(commlib::core::DrainEnd end) {
    m_bGaugeGivenUp = end == commlib::core::DrainEnd::GivenUp;
    if (m_bGaugeGivenUp)
        SetStatus(app::GaugeNeverQuietMessage(m_gauge.Settings().drainLimitMs));
    else if (m_bWaitShown)
        SetStatus(m_strStatusBeforeWait);
    m_bWaitShown = false;
}

// ---- listing ----

gaugelink::GaugeSelection CFileTransferPage::SelectionOnceOpen(bool newProtocol) {
    if (newProtocol) {
        for (CComboBox* combo : {&m_comboStorage, &m_comboGaugeFolder}) {
            combo->ShowWindow(SW_SHOW);
            combo->EnableWindow(TRUE);
        }
        if (m_comboStorage.GetCount() == 0) {
            m_comboStorage.AddString("Gage");
            m_comboStorage.AddString("sd");
            m_comboStorage.SetCurSel(ascii::EqualsNoCase(app::LumaqApp().m_strMediaType, "sd") ? 1 : 0);
        }
        if (m_comboGaugeFolder.GetCount() == 0) {
            for (const char* folder : {"datalog", "export", "notes", "screenshots"})
                m_comboGaugeFolder.AddString(folder);
            m_comboGaugeFolder.SetCurSel(0);
        }
        UpdateData(TRUE);
    }
    m_progressTransfer.SetRange32(1, 100);
    return Selection();
}

void CFileTransferPage::OnBnClickedRefreshGaugeList() {
    Operation operation(*this);
    m_listGaugeFiles.DeleteAllItems();
    SetDlgItemText(IDC_STATIC_STATUS_LINE, "");
    UpdateData(TRUE);
    m_strStatus.Empty();
    m_operation->RefreshNow();
    int reads = 1;
    const gaugelink::ListingResult result = gaugelink::ReadGaugeDirectory(
        m_gauge, [this](bool newProtocol) { return SelectionOnceOpen(newProtocol); },
        [this, &reads] {
            if (reads < 20)
                ShowProgress(5 * reads++);
        });
    if (result.sent)
        ShowProgress(result.listing.IsEmpty() ? 0 : 100);
    if (!result.givenUp) // else the status says why nothing was listed
        m_strStatus = result.status;
    ShowProgress(1);
    UpdateData(FALSE);
    std::vector<gaugelink::FileListItem> records = gaugelink::ParseGaugeListing(result.listing);
    if (!result.listing.IsEmpty() && !records.empty())
        FillList(m_listGaugeFiles, m_gaugeRecords, std::move(records));
}

// ---- download and screen capture ----

void CFileTransferPage::OnBnClickedScreenCapture() {
    m_bScreenCapture = 1;
    OnBnClickedDownload();
    m_bScreenCapture = 0;
}

void CFileTransferPage::OnBnClickedDownload() {
    // Focus to where the files came from before their button is disabled:
    // else it falls to the next button, whose Enter could overwrite a file.
    // Before the operation, so that a host folder typed into its edit is
    // taken as the edit is left, and the files go where the page shows.
    m_listGaugeFiles.SetFocus();
    Operation operation(*this);
    EnableControl(IDC_BTN_FILE_TO_GUAGE, false);
    UpdateData(TRUE);
    std::vector<CString> names;
    if (m_bScreenCapture) {
        names.push_back(gaugelink::kScreenCaptureName);
    } else {
        for (int row : m_listGaugeFiles.GetSelectedItems())
            names.push_back(m_listGaugeFiles.GetItemText(row, 0));
    }
    if (names.empty())
        return;
    SetStatus("");
    for (const CString& name : names) {
        DownloadOne(name);
        if (m_bGaugeGivenUp)
            break; // the next file would wait for it as long
    }
    EnableControl(IDC_BTN_FILE_FROM_GUAGE, false);
    ShowProgress(0);
    UpdateData(FALSE);
}

void CFileTransferPage::DownloadOne(const CString& listedName) {
    m_progressTransfer.SetRange32(0, kDownloadProgressEnd);
    if (!platform::StaysInFolder(listedName.Str())) {
        // Saved under this name it would land outside the host folder.
        ShowProgress(0);
        SetStatus(kStatusFailed);
        return;
    }
    // A name that takes no file (a folder there, a file that may not be
    // written or replaced): the gauge is not asked for it.
    const CString path = DownloadTargetPath(m_strHostFolder, listedName);
    if (auto refused = RefusedWriteTarget(path.Str())) {
        ShowRefused(*refused);
        return;
    }
    if (!OpenAndDrainGauge())
        return;
    if (!m_gauge.IsOpen()) {
        m_gauge.ReportNotOpened();
        return;
    }
    const CString command = m_bScreenCapture ? gaugelink::ScreenCaptureCommand()
                                             : gaugelink::ReadCommand(Selection(), listedName);
    if (command.Str().size() > commlib::core::kMaxCommandLength) {
        // The gauge takes no command that long (the library's rule too): it is not asked.
        m_gauge.EndOperation();
        ShowProgress(0);
        SetStatus(kStatusFailed);
        return;
    }
    const CString upperName = ascii::Upper(listedName);
    // The reply streams into its file, which takes the place of an earlier
    // one only when whole and only after the overwrite question.
    const commlib::core::ReplyKind kind = gaugelink::FileReplyKind(upperName);
    commlib::core::FileReplySink file(path.Str(), kind == commlib::core::ReplyKind::TextFile);
    if (!file.Open()) {
        // No file can be made in the host folder: the gauge is not asked for it.
        m_gauge.EndOperation();
        ShowNotSaved(listedName, file);
        ShowFileOpenError(path);
        return;
    }
    const gaugelink::FileDownload download = gaugelink::DownloadFile(
        m_gauge, command, kind,
        [this](std::size_t bytes) { ShowProgress(int(std::min<std::size_t>(bytes, kDownloadProgressEnd))); },
        &file);
    if (download.received) {
        SaveDownload(listedName, file);
    } else if (download.notKept) {
        ShowNotSaved(listedName, file);
    } else if (download.sent) {
        ShowProgress(0);
        SetStatus(kStatusFailed);
    }
    m_gauge.EndOperation();
    platform::CurrentClock().SleepMs(app::LumaqApp().m_nWaitMultipleFileTransfer);
    UpdateData(FALSE);
}

void CFileTransferPage::SaveDownload(const CString& listedName, commlib::core::FileReplySink& file) {
    ShowProgress(kDownloadProgressEnd);
    SetStatus(kStatusComplete);
    // Asked about the file the download replaces: the one it was fetched for.
    if (auto stop =
            StopBeforeWriting(file.TargetPath(), [](const std::string&) { return app::AskOverwrite(); })) {
        // The file that came is dropped, the one there stays; kept by the
        // user's No, the status stays as the transfer left it.
        if (stop->result != Result::Declined)
            ShowRefused(*stop);
        return;
    }
    if (!file.Commit()) {
        ShowNotSaved(listedName, file);
        return;
    }
    CString saved;
    saved.Format("File transfer complete. File %s saved", ascii::Upper(listedName).c_str());
    SetStatus(saved);
    ListHostFolder(m_strHostFolder);
}

// A name that takes no file, found before the transfer or after it: the
// status says the file was not saved, the box why.
void CFileTransferPage::ShowRefused(const Outcome& refusal) {
    ShowProgress(0);
    SetStatus(kStatusFailed);
    ShowOutcome(refusal);
}

// The file came, or was coming, and the PC could not keep it: the page says
// which file and why (a full disk), not the words of a gauge that stopped.
void CFileTransferPage::ShowNotSaved(const CString& listedName, const commlib::core::FileReplySink& file) {
    ShowProgress(0);
    CString status;
    status.Format("File transfer failed. File %s not saved: %s", ascii::Upper(listedName).c_str(),
                  std::strerror(file.ErrorNumber()));
    SetStatus(status);
}

// ---- upload ----

void CFileTransferPage::OnBnClickedUpload() {
    m_listHostFiles.SetFocus(); // as for a download
    Operation operation(*this);
    EnableControl(IDC_BTN_FILE_TO_GUAGE, false);
    EnableControl(IDC_BTN_FILE_FROM_GUAGE, false);
    UpdateData(TRUE);
    const int row = m_listHostFiles.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    const app::CLumaqAppApp& app = app::LumaqApp();
    UploadTrace trace;
    if (app.m_nDebug == 1)
        trace.Create(app.m_strDataFolder);
    SetStatus("");
    const bool complete = UploadOne(m_listHostFiles.GetItemText(row, 0), trace);
    if (!m_bGaugeGivenUp) // else the status says why nothing was sent
        SetStatus(complete ? kStatusComplete : kStatusFailed);
    EnableControl(IDC_BTN_FILE_TO_GUAGE, false);
    EnableControl(IDC_BTN_FILE_FROM_GUAGE, false);
    ShowProgress(0);
    UpdateData(FALSE);
}

namespace {

// The file-error box of a file to upload, with the reason when it is too large.
void ShowFileError(const CString& path, const platform::RegularFileReader& file) {
    if (file.TooLarge())
        ShowFileTooLarge(path, kMaxDataFileBytes);
    else
        ShowFileOpenError(path);
}

} // namespace

bool CFileTransferPage::UploadOne(const CString& name, UploadTrace& trace) {
    if (!OpenAndDrainGauge())
        return false;
    const bool valid = m_gauge.IsNewProtocol() ? app::CLumaqAppApp::IsValidCsvFileNameUpper(name, 32)
                                               : app::CLumaqAppApp::IsValidCsvFileName(name, 16);
    if (!valid) {
        if (m_gauge.IsOpen())
            m_gauge.EndOperation();
        AfxMessageBox(
            m_gauge.IsNewProtocol()
                ? PageMessage("IDS_MSG_FILE_INVALIDFILENAME_ZENTA", app::IDS_MSG_FILE_INVALIDFILENAME_ZENTA)
                : PageMessage("IDS_MSG_FILE_INVALIDFILENAME", app::IDS_MSG_FILE_INVALIDFILENAME),
            MB_ICONERROR);
        return false;
    }
    m_progressTransfer.SetRange32(0, kDownloadProgressEnd);
    const CString path = m_strHostFolder + "/" + name;
    trace.Write("\nBefore opening file %s", path.c_str());
    platform::RegularFileReader file(path, kMaxDataFileBytes);
    if (!file.IsOpen() || file.TooLarge()) {
        trace.Write("\nError opening file %s", path.c_str());
        // The gauge opened for this file is not left open.
        if (m_gauge.IsOpen())
            m_gauge.EndOperation();
        ShowFileError(path, file);
        return false;
    }
    if (!OpenAndDrainGauge())
        return false;
    bool complete = false;
    if (!m_gauge.IsOpen()) {
        trace.Write("\nError opening USB to Gage");
        m_gauge.ReportNotOpened();
    } else {
        trace.Write("\nUSB opened");
        std::int64_t written = 0;
        const auto onEvent = [&](gaugelink::WriteExchangeEvent event, const CString& text,
                                 std::int64_t number) {
            trace.Record(event, text, number);
            if (event != gaugelink::WriteExchangeEvent::LineSent)
                return;
            written += std::max<std::int64_t>(number, 0);
            ShowProgress(int(std::min<std::int64_t>(written, kDownloadProgressEnd)));
            UpdateData(FALSE);
        };
        const gaugelink::WriteExchangeResult result =
            gaugelink::RunWriteExchange(m_gauge, gaugelink::WriteCommand(Selection(), name), file, onEvent);
        switch (result.end) {
        case gaugelink::WriteExchangeEnd::Complete:
            complete = true;
            break;
        case gaugelink::WriteExchangeEnd::NotSent:
            AfxMessageBox(PageMessage("IDS_ERR_GAGE_SENDLINE", app::IDS_ERR_GAGE_SENDLINE), MB_ICONERROR);
            break;
        case gaugelink::WriteExchangeEnd::NoReply:
            AfxMessageBox(PageMessage("IDS_ERR_GAGE_WRITECOMMAND", app::IDS_ERR_GAGE_WRITECOMMAND),
                          MB_ICONERROR);
            break;
        case gaugelink::WriteExchangeEnd::Refused:
            AfxMessageBox(result.reply, MB_ICONERROR);
            break;
        case gaugelink::WriteExchangeEnd::FileFailed:
            ShowFileError(path, file);
            break;
        }
        m_gauge.EndOperation();
        platform::CurrentClock().SleepMs(kWaitAfterUploadMs);
    }
    ShowProgress(kDownloadProgressEnd);
    return complete;
}

// ---- the legacy report ----

void CFileTransferPage::RestoreHostSelection(int row) {
    if (row < 0)
        return;
    m_listHostFiles.SetFocus();
    m_listHostFiles.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CFileTransferPage::OnBnClickedExport() {
    const int row = HostSelectionMark();
    {
        CWaitCursor wait;
        const CString name = m_listHostFiles.GetItemText(row, 0);
        app::RunFileWork(m_strHostFolder + "/" + name, [&] {
            ShowOutcome(transfer::ExportLegacyReport(m_strHostFolder, name,
                                                     [](const std::string&) { return app::AskOverwrite(); }));
        });
    }
    RestoreHostSelection(row);
}

void CFileTransferPage::OnBnClickedImport() {
    const int row = HostSelectionMark();
    {
        CWaitCursor wait;
        const CString name = m_listHostFiles.GetItemText(row, 0);
        app::RunFileWork(m_strHostFolder + "/" + name, [&] {
            ShowOutcome(transfer::ImportLegacyReport(m_strHostFolder, name,
                                                     [](const std::string&) { return app::AskOverwrite(); }));
        });
    }
    RestoreHostSelection(row);
}

} // namespace transfer
