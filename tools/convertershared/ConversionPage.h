#pragma once
// The skeleton both converter pages share: a read-only file field, a select
// button with a file dialog and the product check, a Convert button that
// stays disabled until a file is chosen, a progress bar (0 to 100) and a
// status text. Convert starts the page's program as a child process and a
// timer on the user-interface thread follows it in passes, so the window
// stays responsive; the page's buttons are disabled and the wait cursor
// shows until the run (and the page's pause after it) is over. The status
// ends as "File conversion completed" or "File conversion failed", with the
// program's reason below it where its output gives one.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/UiTexts.h"
#include "core/CString.h"
#include "tools/convertershared/ConversionRun.h"
#include "ui/ProgressCtrl.h"
#include "ui/PropertyPage.h"
#include "ui/Static.h"
#include "ui/UiThread.h"

namespace tools::convertershared {

class ConversionPage : public CPropertyPage, private RunView {
  public:
    // Controls, texts and pace of one page.
    struct Setup {
        int selectButton = 0;
        int fileEdit = 0;
        int convertButton = 0;
        int progress = 0;
        int status = 0;
        int logo = 0;
        // Further buttons that rest while a run lasts.
        std::vector<int> runLockedButtons;
        app::UiGroup textGroup = app::UiGroup::FileConverter;
        const char* titleKey = "";
        std::vector<std::pair<int, const char*>> texts; // control id, text key
        const char* filter = "";
        unsigned pollMs = 50;
        std::chrono::milliseconds pauseAfterRun{0};
        bool resetProgressAtConvert = false;
    };

    ConversionPage(int templateId, Setup setup);
    ~ConversionPage() override;

    CString m_strFile;
    CStatic m_staticLogo;
    CProgressCtrl m_progress;

    // From Convert until the run and its pause are over.
    bool Converting() const { return phase_ != Phase::Idle; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnTimer(unsigned id) override;
    void OnDestroy() override;

    // The file dialog and the product check.
    void ChooseFile();
    // Where the converter program of that name is run from: the folder the
    // settings came from, else the program's own folder (where the build and
    // an install put the converters); the first when neither holds it.
    static std::string ProgramPath(const std::string& name);
    // Runs the program on the chosen file (the arguments hold it).
    void Convert(const std::string& program, const std::vector<std::string>& arguments,
                 std::unique_ptr<OutputJudge> judge);

  private:
    enum class Phase { Idle, Running, Pausing };

    void ShowProgress(int position) override;
    void ShowStatus(const std::string& text) override;
    void ShowErrorBox(const std::string& text) override;

    void LockButtons();
    void EndRun();
    void BecomeIdle();

    Setup setup_;
    Phase phase_ = Phase::Idle;
    std::unique_ptr<ConversionRun> run_;
    std::optional<CWaitCursor> waitCursor_;
    std::vector<std::pair<int, bool>> lockedButtons_; // id, enabled before the run
    std::chrono::steady_clock::time_point pauseEnds_{};
    bool inPass_ = false;
};

} // namespace tools::convertershared
