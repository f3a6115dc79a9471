// The live-readings page against LibreOffice Calc through the python3-uno
// bridge, headless (documents made hidden, a temporary user profile): the
// gauge emulator's readings land in a new document and in an opened .ods
// file, numbers as numbers (only as a gauge writes them), a .csv's cells as
// text and numbers, never formulas. With the office missing the page says
// so and goes on. On an X display of the test's own, a visible document
// takes readings by row, by column and in a grid, and any byte from the
// gauge; a killed bridge is started again by the next reading, which finds
// the document again; Open File of a damaged file shows no office dialog,
// says so at once and the readings go on; of a file another office holds,
// or whose lock a killed office left, says it is in use and names the lock
// file, which stays; what the user types through the X server stays theirs
// in every cell, sheet and document of the office, also when the user ends an
// entry between the page's look at the office and its write (a go-between on
// the bridge's lines holds the write back), and no reading is lost in
// silence. An office too slow
// to start, or one that ends at its start (also well, with no office to hand
// over to), is given up (the latter at once); one that is slow but runs is
// waited for, and one slow to make its first document too (it then ends with
// the page, showing only the page's empty document); a profile folder that is
// a link is refused. A start given up leaves no process behind, also when the
// line naming the launcher was not yet read or the office starts processes as
// it is ended; so does an office that does not answer its first request, a
// visible one too (one that made a document stays).
// No test leaves a process, a pipe's socket file or an office's temporary
// file behind.
#include "PageRunner.h"
#include "QtTestSupport.h"
#include "VirtualDisplay.h"
#include "XKeyboard.h"
#include "app/core/LumaqApp.h"
#include "core/Clock.h"
#include "core/FileDialog.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
#include "emulator/Emulator.h"
#include "emulator/LiveReadings.h"
#include "programs/quorixs/AppGaugeLink.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "tools/livereadings/CalcBridge.h"
#include "tools/livereadings/CalcSpreadsheet.h"
#include "tools/livereadings/CellReference.h"
#include "tools/livereadings/ExcelInterface.h"
#include "tools/livereadings/OfficeProcess.h"
#include "ui/PropertySheet.h"
#include "ui/UiThread.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace tools::livereadings;
using testing_livereadings::kOfficeStartSeconds;
using testing_livereadings::WaitFor;

namespace {

constexpr const char* kOffice = "/usr/lib/libreoffice/program/soffice";
constexpr const char* kUnoModule = "/usr/lib/python3/dist-packages/uno.py";

// Forwards to an application the test keeps, so it can read the cells back.
class SharedApplication : public SpreadsheetApplication {
  public:
    explicit SharedApplication(std::shared_ptr<SpreadsheetApplication> a) : a_(std::move(a)) {}
    std::unique_ptr<SpreadsheetWorkbooks> Workbooks() override { return a_->Workbooks(); }
    std::unique_ptr<SpreadsheetSheet> ActiveSheet() override { return a_->ActiveSheet(); }
    std::unique_ptr<SpreadsheetRange> ActiveCell() override { return a_->ActiveCell(); }
    bool PutVisible(bool visible) override { return a_->PutVisible(visible); }
    std::optional<bool> Visible() override { return a_->Visible(); }
    bool PutUserControl(bool user) override { return a_->PutUserControl(user); }
    std::optional<int> WindowState() override { return a_->WindowState(); }

  private:
    std::shared_ptr<SpreadsheetApplication> a_;
};

// The writer's thread adds what it started; the test reads that under the
// lock, and calls what it keeps only while the page's writer is idle (one
// thread at a time calls the bridge).
class KeepingServer : public SpreadsheetServer {
  public:
    explicit KeepingServer(CalcOptions options) : calc_(std::move(options)) {}
    std::unique_ptr<SpreadsheetApplication> CreateApplication() override {
        std::shared_ptr<SpreadsheetApplication> app = calc_.CreateApplication();
        if (!app)
            return nullptr;
        std::lock_guard lock(mutex_);
        started_.push_back(app);
        return std::make_unique<SharedApplication>(app);
    }
    bool NeedsStart() override { return calc_.NeedsStart(); }
    bool Start() override { return calc_.Start(); }
    void CancelStart() override { calc_.CancelStart(); }
    StartFailure LastFailure() override { return calc_.LastFailure(); }

    std::size_t Started() const {
        std::lock_guard lock(mutex_);
        return started_.size();
    }
    // The application started n-th (0 first); the last one without n.
    std::shared_ptr<SpreadsheetApplication> At(std::size_t n) const {
        std::lock_guard lock(mutex_);
        return started_.at(n);
    }
    std::shared_ptr<SpreadsheetApplication> Last() const {
        std::lock_guard lock(mutex_);
        return started_.at(started_.size() - 1);
    }

  private:
    CalcServer calc_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SpreadsheetApplication>> started_;
};

// The processes whose command line names the text (a test's own folder),
// and the word too.
std::vector<pid_t> ProcessesNaming(const std::string& text, const std::string& word = "") {
    std::vector<pid_t> found;
    // A process may end while it is looked at: its files then read as empty.
    std::error_code ec;
    for (std::filesystem::directory_iterator entry("/proc", ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string line = textfile::ReadAll(entry->path() / "cmdline").value_or("");
        const std::string stat = textfile::ReadAll(entry->path() / "stat").value_or("");
        const bool zombie = stat.find(") Z ") != std::string::npos;
        if (!zombie && line.find(text) != std::string::npos && line.find(word) != std::string::npos &&
            pid_t(std::stoi(name)) != ::getpid())
            found.push_back(pid_t(std::stoi(name)));
    }
    return found;
}

// A failure names what is left: each process's command line.
::testing::AssertionResult NoneLeft(const std::string& text) {
    auto none = WaitFor("no process naming " + text, [&] { return ProcessesNaming(text).empty(); });
    if (!none)
        for (pid_t pid : ProcessesNaming(text)) {
            std::string line = textfile::ReadAll("/proc/" + std::to_string(pid) + "/cmdline").value_or("");
            std::replace(line.begin(), line.end(), '\0', ' ');
            none << "\n  left: " << pid << " " << line;
        }
    return none;
}

// An office that stalls as it makes its first document, as a cold one on a
// busy machine does: once its first start is done, the office (not the
// bridge) is stopped for the time given, then goes on.
class StallingServer : public KeepingServer {
  public:
    StallingServer(CalcOptions options, std::chrono::milliseconds stall)
        : KeepingServer(options), profile_(options.profileFolder), stall_(stall) {}
    ~StallingServer() override {
        if (resume_.joinable())
            resume_.join();
    }
    bool Start() override {
        if (!KeepingServer::Start())
            return false;
        if (resume_.joinable())
            return true; // the first start only
        const std::vector<pid_t> offices = ProcessesNaming(profile_, "soffice.bin");
        for (pid_t office : offices)
            ::kill(office, SIGSTOP);
        stopped_ = offices.size();
        resume_ = std::thread([offices, stall = stall_] {
            std::this_thread::sleep_for(stall);
            for (pid_t office : offices)
                ::kill(office, SIGCONT);
        });
        return true;
    }
    std::size_t Stopped() const { return stopped_; }

  private:
    std::string profile_;
    std::chrono::milliseconds stall_;
    std::atomic<std::size_t> stopped_{0};
    std::thread resume_;
};

// The socket files of the pipes this program's offices opened, in the one
// folder the office puts them.
std::vector<std::string> PipeFilesOfThisProgram() {
    std::vector<std::string> found;
    const std::string mark = "quorix_" + std::to_string(::getpid()) + "_";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", ec))
        if (entry.path().filename().string().find(mark) != std::string::npos)
            found.push_back(entry.path().string());
    return found;
}

// The names of the top-level windows the display shows whose name holds
// the text.
std::vector<std::string> WindowsShown(const std::string& display, const std::string& text = "") {
    std::vector<std::string> shown;
    const auto run = [](const std::string& command) {
        std::string out;
        if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    };
    std::istringstream children(run("xwininfo -display " + display + " -root -children 2>/dev/null"));
    for (std::string line; std::getline(children, line);) {
        const std::size_t id = line.find("0x"), quote = line.find('"');
        if (id == std::string::npos || quote == std::string::npos)
            continue;
        const std::string name = line.substr(quote + 1, line.find('"', quote + 1) - quote - 1);
        const std::string window = line.substr(id, line.find(' ', id) - id);
        if (name.find(text) != std::string::npos &&
            run("xwininfo -display " + display + " -id " + window + " 2>/dev/null").find("IsViewable") !=
                std::string::npos)
            shown.push_back(name);
    }
    return shown;
}

// The office's dialogs the display shows: its windows that are no document's.
std::vector<std::string> DialogsShown(const std::string& display) {
    std::vector<std::string> dialogs;
    for (const std::string& name : WindowsShown(display))
        if (name.find("LibreOffice Calc") == std::string::npos)
            dialogs.push_back(name);
    return dialogs;
}

bool OfficeInstalled() {
    return access(kOffice, X_OK) == 0 && access(kUnoModule, R_OK) == 0;
}

class LiveReadingsCalcTest : public ::testing::Test {
  protected:
    gaugeemu::ScopedEmulator emu;
    app::CLumaqAppApp app;
    quorixs::AppLinkReporter reporter;
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    std::string root = std::filesystem::canonical(testing_ui::MakeTempFolder("livereadings-calc")).string();
    CalcOptions options;
    gaugeemu::Gauge* gauge = nullptr;
    gaugeemu::LiveReadingsSetup readings{{"0.2534 IN", "UFLO", "12 MM"}}; // the last one repeats

    LiveReadingsCalcTest() {
        emu->SetTimeMode(gaugeemu::TimeMode::Real);
        app.m_strExcelProductNames[0] = "Corrosion";
        options.profileFolder = root + "/profile";
        options.hidden = true;
        gauge = &emu->AddGauge(0xFFFF, 0x9010);
    }
    // Whatever the test did, the page's offices went with it and left nothing.
    void TearDown() override {
        EXPECT_TRUE(NoneLeft(root));
        EXPECT_EQ(PipeFilesOfThisProgram(), std::vector<std::string>{});
        std::error_code ec;
        EXPECT_TRUE(!std::filesystem::exists(root + "/profile/temp") ||
                    std::filesystem::is_empty(root + "/profile/temp", ec))
            << "the office's temporary files are left";
    }
    // Also after a failure: what is left is ended, and its files go.
    ~LiveReadingsCalcTest() override {
        gaugelink::CUsbDevice().Close();
        WaitFor("the processes left ended", [&] {
            const std::vector<pid_t> left = ProcessesNaming(root);
            for (pid_t pid : left)
                ::kill(pid, SIGKILL);
            return left.empty();
        });
        std::error_code ec;
        for (const std::string& pipe : PipeFilesOfThisProgram())
            std::filesystem::remove(pipe, ec);
        std::filesystem::remove_all(root, ec);
    }

    void Run(std::shared_ptr<SpreadsheetServer> server,
             const std::function<void(tools::livereadings::CExcelInterface&, CPropertySheet&)>& body) {
        gaugeemu::AddLiveReadings(*gauge, readings);
        auto page = std::make_unique<tools::livereadings::CExcelInterface>(quorixs::AppLinkSettings(app),
                                                                           reporter, std::move(server));
        testing_livereadings::RunInSheet("Calc test", *page,
                                         [&](CPropertySheet& sheet) { body(*page, sheet); });
    }

    // An office program of the test's own: a shell script with the body.
    std::string MakeOffice(const std::string& name, const std::string& body) {
        const std::string office = root + "/" + name;
        std::ofstream(office) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(office, std::filesystem::perms::owner_all);
        return office;
    }
    // A launcher that never opens the office's pipe, with a child of its own.
    std::string MakeSlowOffice() {
        return MakeOffice("slow-office", "/usr/bin/python3 -c 'import time; time.sleep(300)' \"$0\" &\nwait");
    }
    // The bridge runs behind a go-between of the test's that, once armed
    // (ArmHold), holds the next write request back until the test lets it go
    // (the file "release"), having said so (the file "held"): what the user
    // does meanwhile comes after the page's last look at the office and
    // before its write.
    void HoldWritesWhenArmed() {
        const std::string proxy = root + "/holding_bridge.py";
        std::ofstream(proxy)
            << "import os, subprocess, sys, time\n"
               "folder = os.path.dirname(os.path.abspath(__file__))\n"
               "hold, held, release = (os.path.join(folder, name) for name in ('hold', 'held', "
               "'release'))\n"
               "bridge = subprocess.Popen([sys.executable] + sys.argv[1:], stdin=subprocess.PIPE)\n"
               "# The bridge's answers go to the page alone: its end is the output's end.\n"
               "os.dup2(os.open(os.devnull, os.O_WRONLY), 1)\n"
               "for line in sys.stdin.buffer:\n"
               "    if line.startswith(b'write\\t') and os.path.exists(hold):\n"
               "        os.remove(hold)\n"
               "        open(held, 'w').close()\n"
               "        end = time.monotonic() + 60\n"
               "        while not os.path.exists(release) and time.monotonic() < end:\n"
               "            time.sleep(0.01)\n"
               "        for name in (held, release):\n"
               "            if os.path.exists(name):\n"
               "                os.remove(name)\n"
               "    bridge.stdin.write(line)\n"
               "    bridge.stdin.flush()\n"
               "bridge.stdin.close()\n"
               "sys.exit(bridge.wait())\n";
        options.python = MakeOffice("holding-python", "exec /usr/bin/python3 '" + proxy + "' \"$@\"");
    }
    void ArmHold() { std::ofstream(root + "/hold").close(); }

    // The office's start through a bridge of the test's own: python that has
    // option(name) (the value the bridge's command line gives), write(text)
    // and the office's profile argument, then the body.
    CalcBridge::Started StartFakeBridge(const std::string& body) {
        const std::string script =
            "import subprocess, sys, time\n"
            "def option(name):\n"
            "    return sys.argv[sys.argv.index(name) + 1]\n"
            "def write(text):\n"
            "    sys.stdout.write(text)\n"
            "    sys.stdout.flush()\n"
            "def start_launcher():\n"
            "    return subprocess.Popen([option('--office'), '--accept=pipe,name=' + "
            "option('--pipe')], start_new_session=True, stdin=subprocess.DEVNULL, "
            "stdout=subprocess.DEVNULL)\n"
            "profile_argument = '-env:UserInstallation=file://' + option('--profile')\n" +
            body;
        return CalcBridge::Start(options, script, std::make_shared<std::atomic<bool>>(false));
    }

    // Runs the python script, written to a file of that name, with the argument:
    // whether it ended well, and what it printed.
    struct PythonRun {
        bool ok;
        std::string printed;
    };
    PythonRun RunPythonFor(const std::string& name, const std::string& script, const std::string& argument) {
        const std::string path = root + "/" + name;
        std::ofstream(path) << script;
        std::FILE* pipe = ::popen(("/usr/bin/python3 '" + path + "' '" + argument + "'").c_str(), "r");
        if (!pipe)
            return {false, "python could not be run"};
        std::string printed;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            printed.append(buffer, n);
        return {::pclose(pipe) == 0, printed};
    }
    bool RunPython(const std::string& name, const std::string& script, const std::string& argument) {
        return RunPythonFor(name, script, argument).ok;
    }

    // The pipe of the bridge that runs; empty when none runs.
    std::string BridgePipe() {
        std::string pipe;
        for (pid_t pid : ProcessesNaming(options.profileFolder)) {
            std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
            std::vector<std::string> arguments;
            for (std::string argument; std::getline(in, argument, '\0');)
                arguments.push_back(argument);
            const auto at = std::find(arguments.begin(), arguments.end(), "--pipe");
            if (at != arguments.end() && at + 1 != arguments.end())
                pipe = *(at + 1);
        }
        return pipe;
    }
    // A python script's first lines: the office's desktop, through the pipe
    // its first argument names.
    static constexpr const char* kDesktopScript =
        "import os, sys, time, uno\n"
        "local = uno.getComponentContext()\n"
        "resolver = local.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', "
        "local)\n"
        "context = resolver.resolve('uno:pipe,name=' + sys.argv[1] + "
        "';urp;StarOffice.ComponentContext')\n"
        "desktop = context.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', "
        "context)\n";

    // The user closes every document of the page's office without saving,
    // through the pipe of the bridge that runs: the office then ends with the
    // page, as one that shows the user nothing.
    ::testing::AssertionResult CloseEveryDocument() {
        const std::string pipe = BridgePipe();
        if (pipe.empty())
            return ::testing::AssertionFailure() << "no bridge runs";
        const std::string script = std::string(kDesktopScript) +
                                   "documents = desktop.getComponents().createEnumeration()\n"
                                   "every = []\n"
                                   "while documents.hasMoreElements():\n"
                                   "    every.append(documents.nextElement())\n"
                                   "for document in every:\n"
                                   "    document.close(True)\n"
                                   "# The uno module may crash the interpreter's own end (a segmentation\n"
                                   "# fault, some runs in ten): the work is done.\n"
                                   "sys.stdout.flush()\n"
                                   "os._exit(0)\n";
        if (!RunPython("close_documents.py", script, pipe))
            return ::testing::AssertionFailure() << "the documents could not be closed";
        return ::testing::AssertionSuccess();
    }

    // Helpers of a python script against the page's office: its Calc documents
    // (the page's, which the test marks with "page" in Z1000 of its first
    // sheet, and the user's own), a cell's content, the cursor cell of a
    // document's view (sheet index, row and column from 1, as Calc's view data
    // gives it: also in a range marked from its lower right), what Calc shows
    // typed into that cell with the entry not ended (the edit a screen reader
    // finds), and a wait for a value.
    static constexpr const char* kOfficeHelpers =
        "import re\n"
        "role = lambda name: uno.getConstantByName('com.sun.star.accessibility.AccessibleRole.' + name)\n"
        "def documents():\n"
        "    found, components = [], desktop.getComponents().createEnumeration()\n"
        "    while components.hasMoreElements():\n"
        "        document = components.nextElement()\n"
        "        if hasattr(document, 'getSheets'):\n"
        "            found.append(document)\n"
        "    return found\n"
        "def is_page(document):\n"
        "    return document.getSheets().getByIndex(0).getCellRangeByName('Z1000').getString() == 'page'\n"
        "def page_document():\n"
        "    return [document for document in documents() if is_page(document)][0]\n"
        "def user_document():\n"
        "    return [document for document in documents() if not is_page(document)][0]\n"
        "def cell(document, sheet, reference):\n"
        "    return document.getSheets().getByIndex(sheet).getCellRangeByName(reference).getFormula()\n"
        "def cursor(document):\n"
        "    fields = document.getCurrentController().getViewData().split(';')\n"
        "    tables = [field for field in fields[2:] if not field.startswith('tw:')]\n"
        "    column, row = re.split('[/+]', tables[int(fields[1])])[:2]\n"
        "    return int(fields[1]), int(row) + 1, int(column) + 1\n"
        "def find(context, wanted, depth=0):\n"
        "    if context.getAccessibleRole() == role('TABLE'):\n"
        "        return None  # a child for every cell\n"
        "    for i in range(context.getAccessibleChildCount()):\n"
        "        child = context.getAccessibleChild(i).getAccessibleContext()\n"
        "        found = child if child.getAccessibleRole() == wanted else None\n"
        "        found = found or (find(child, wanted, depth + 1) if depth < 3 else None)\n"
        "        if found:\n"
        "            return found\n"
        "    return None\n"
        "def typed(document):\n"
        "    window = "
        "document.getCurrentController().getFrame().getComponentWindow().getAccessibleContext()\n"
        "    spreadsheet = find(window, role('DOCUMENT_SPREADSHEET'))\n"
        "    edit = spreadsheet and find(spreadsheet, role('TEXT_FRAME'))\n"
        "    if not edit:\n"
        "        return None\n"
        "    return '\\n'.join(edit.getAccessibleChild(i).getAccessibleContext().getText()\n"
        "                     for i in range(edit.getAccessibleChildCount()))\n"
        "def finish(code):\n"
        "    # The uno module may crash the interpreter's own end: the work is done.\n"
        "    sys.stdout.flush()\n"
        "    os._exit(code)\n"
        "def until(what, value, expected):\n"
        "    end, seen = time.monotonic() + 60, None\n"
        "    while time.monotonic() < end:\n"
        "        try:\n"
        "            seen = value()\n"
        "        except Exception as error:\n"
        "            seen = error\n"
        "        if seen == expected:\n"
        "            finish(0)\n"
        "        time.sleep(0.02)\n"
        "    print('waited 60 s for', what, '- Calc shows', repr(seen))\n"
        "    finish(1)\n";

    // Runs the python body against the page's office with the helpers above:
    // whether it ended well, and what it printed (on a failure, why).
    PythonRun InOffice(const std::string& body) {
        const std::string pipe = BridgePipe();
        if (pipe.empty())
            return {false, "no bridge runs"};
        return RunPythonFor("in_office.py",
                            std::string(kDesktopScript) + kOfficeHelpers + body + "\nfinish(0)\n", pipe);
    }
    // Waits until the python expression (the helpers' terms) has the value
    // (a python literal), up to a minute.
    ::testing::AssertionResult OfficeShows(const std::string& what, const std::string& expression,
                                           const std::string& expected) {
        const PythonRun run =
            InOffice("until(" + PythonString(what) + ", lambda: " + expression + ", " + expected + ")");
        if (!run.ok)
            return ::testing::AssertionFailure() << run.printed;
        return ::testing::AssertionSuccess();
    }
    // Calc shows the text typed into the cell of the document (sheet index,
    // row and column from 1), its entry not ended: the cell is the cursor
    // cell of the document's view. Waited for.
    ::testing::AssertionResult ShowsTyping(const std::string& document, int sheet, int row, int column,
                                           const std::string& text) {
        const std::string at =
            std::to_string(sheet) + ", " + std::to_string(row) + ", " + std::to_string(column);
        return OfficeShows("\"" + text + "\" typed at " + at,
                           "(cursor(" + document + "), typed(" + document + "))",
                           "((" + at + "), " + PythonString(text) + ")");
    }
    // The cell of the document's sheet holds the text. Waited for.
    ::testing::AssertionResult OfficeCellIs(const std::string& document, int sheet,
                                            const std::string& reference, const std::string& text) {
        return OfficeShows(reference + " holding \"" + text + "\"",
                           "cell(" + document + ", " + std::to_string(sheet) + ", " +
                               PythonString(reference) + ")",
                           PythonString(text));
    }
    static std::string PythonString(const std::string& text) {
        std::string quoted = "'";
        for (const char c : text) {
            if (c == '\\' || c == '\'')
                quoted += '\\';
            quoted += c;
        }
        return quoted + "'";
    }
    // The user types the letters (a to z) into the window that has the
    // keyboard, through the X server, and presses nothing else.
    static void Type(testing_ui::XKeyboard& keyboard, const std::string& letters) {
        for (const char letter : letters)
            keyboard.Type(Qt::Key(Qt::Key_A + (letter - 'a')));
    }

    static std::optional<CellValue> Value(SpreadsheetApplication& app, const std::string& reference) {
        auto sheet = app.ActiveSheet();
        auto range = sheet ? sheet->Range(reference) : nullptr;
        return range ? range->GetValue2() : std::nullopt;
    }
    // The reference of the application's cell holds the text, once the page has written.
    ::testing::AssertionResult CellIs(tools::livereadings::CExcelInterface& page,
                                      const std::shared_ptr<SpreadsheetApplication>& application,
                                      const std::string& reference, const std::string& text) {
        return WaitFor(reference + " holding \"" + text + "\"", [&] {
            if (!page.SpreadsheetIdle())
                return false;
            const auto cell = Value(*application, reference);
            return cell && cell->text == text;
        });
    }
    ::testing::AssertionResult Idle(tools::livereadings::CExcelInterface& page, std::size_t documents,
                                    KeepingServer& server) {
        return WaitFor(
            std::to_string(documents) + " document(s) started",
            [&] { return page.SpreadsheetIdle() && server.Started() >= documents; }, kOfficeStartSeconds);
    }

    // A one-sheet .ods file with "Existing" in B1, made by python's zipfile.
    std::string MakeOds(const std::string& name = "readings.ods") {
        const std::string path = root + "/data/" + name;
        std::filesystem::create_directories(root + "/data");
        const std::string script =
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
            "z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')\n"
            "z.writestr('META-INF/manifest.xml', '<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
            "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
            "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
            "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
            "</manifest:manifest>')\n"
            "z.writestr('content.xml', '<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
            "<office:body><office:spreadsheet><table:table table:name=\"Readings\"><table:table-row>"
            "<table:table-cell/><table:table-cell office:value-type=\"string\"><text:p>Existing</text:p>"
            "</table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>"
            "</office:document-content>')\n"
            "z.close()\n";
        return RunPython("make_ods.py", script, path) ? path : std::string();
    }
    std::string MakeFile(const std::string& name, const std::string& bytes) {
        const std::string path = root + "/data/" + name;
        std::filesystem::create_directories(root + "/data");
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(LiveReadingsCalcTest, ReadingsFromTheGaugeLandInCalcAsNumbers) {
    if (!OfficeInstalled())
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    auto server = std::make_shared<KeepingServer>(options);
    const auto start = std::chrono::steady_clock::now();
    Run(server, [&](tools::livereadings::CExcelInterface& page, CPropertySheet& sheet) {
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        ASSERT_EQ(server->Started(), 1u);
        const auto first = server->At(0);

        page.OnBnClickedGetThickness(); // the first instance's new document, A1 selected: stay
        ASSERT_TRUE(CellIs(page, first, "A1", "0.2534"));
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("time from start to the first cell in Calc: %lld ms\n",
                    static_cast<long long>(elapsed.count()));
        EXPECT_TRUE(Value(*first, "A1")->number);

        // What a gauge writes as a number is one; anything else is text.
        const std::pair<std::string, bool> numbers[] = {
            {"12.5", true},
            {"-0.25", true},
            {"+3", true},
            {".5", true},
            {"1e999", false},
            {"1e3", false},
            {std::string(400, '9'), false},
            {"\uff11\uff12", false},
            {"\u0663", false},
        };
        for (const auto& [text, number] : numbers) {
            auto cell = first->ActiveSheet()->Range("E1");
            ASSERT_TRUE(cell && cell->PutValue2(text));
            const auto value = Value(*first, "E1");
            ASSERT_TRUE(value);
            EXPECT_EQ(value->number, number) << text;
            if (!number) {
                EXPECT_EQ(value->text, text);
            }
        }

        page.OnBnClickedIncrementByRow();
        page.OnBnClickedOk(); // a new document in the next slot
        ASSERT_TRUE(Idle(page, 2, *server));
        const auto second = server->At(1);
        page.OnBnClickedGetThickness();
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(CellIs(page, second, "A2", "12"));
        const auto a1 = Value(*second, "A1");
        ASSERT_TRUE(a1);
        EXPECT_EQ(a1->text, "UFLO");
        EXPECT_FALSE(a1->number);
        EXPECT_TRUE(Value(*second, "A2")->number);
        auto active = second->ActiveCell();
        ASSERT_TRUE(active);
        EXPECT_EQ(active->Row(), 3);

        const std::string ods = MakeOds();
        ASSERT_FALSE(ods.empty());
        files.Answer({ods});
        page.OnBnClickedOpenFile();
        ASSERT_TRUE(Idle(page, 3, *server));
        const auto opened = server->At(2);
        EXPECT_EQ(Value(*opened, "B1")->text, "Existing");
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(CellIs(page, opened, "A1", "12"));
        EXPECT_TRUE(Value(*opened, "A1")->number);

        // A .csv's cells are text and numbers: nothing in it is evaluated.
        files.Answer({MakeFile("notes.csv", "=1+1,\"=2+2\",=A1*2,12,0.5,= a note\r\n\"007\",-3,1e3,,x\r\n")});
        page.OnBnClickedOpenFile();
        ASSERT_TRUE(Idle(page, 4, *server));
        const auto csv = server->At(3);
        const std::pair<const char*, CellValue> cells[] = {
            {"A1", {"=1+1", false}}, {"B1", {"=2+2", false}}, {"C1", {"=A1*2", false}},
            {"D1", {"12", true}},    {"E1", {"0.5", true}},   {"F1", {"= a note", false}},
            {"A2", {"7", true}},     {"B2", {"-3", true}},
        };
        for (const auto& [reference, expected] : cells) {
            const auto value = Value(*csv, reference);
            ASSERT_TRUE(value) << reference;
            EXPECT_EQ(value->text, expected.text) << reference;
            EXPECT_EQ(value->number, expected.number) << reference;
        }
        EXPECT_TRUE(boxes.Calls().empty());
    });
}

TEST_F(LiveReadingsCalcTest, HiddenOfficeShowsTheStartErrorAndThePageGoesOn) {
    options.office = root + "/no-office/soffice";
    Run(std::make_shared<CalcServer>(options), [&](tools::livereadings::CExcelInterface& page,
                                                   CPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Could not start Excel and get Workbook\n\nLibreOffice Calc is not "
                                         "installed (" +
                                             options.office + " is missing).");
        EXPECT_TRUE(page.Reading());
        page.OnBnClickedGetThickness();
        EXPECT_TRUE(WaitFor("the no-workbook message", [&] { return boxes.Calls().size() == 2; }));
        EXPECT_EQ(boxes.Calls()[1].text,
                  "No active Excel workbooks are open - You must first start a new file");
        EXPECT_TRUE(page.GaugeOpen());
    });
}

TEST_F(LiveReadingsCalcTest, VisibleDocumentTakesReadingsByRowByColumnAndInAGrid) {
    if (!OfficeInstalled())
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    testing_ui::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    // Python's strict UTF-8 input, as under a UTF-8 desktop locale.
    ::setenv("PYTHONIOENCODING", "utf-8:strict", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    options.hidden = false;
    readings = {{"0.2534 IN",
                 "\xb5"
                 "12.5 IN",
                 "12 MM", "0.31 IN",
                 "\xb5"
                 "0.32 IN",
                 "0.41 IN", "0.42 IN", "0.43 IN"}};
    auto server = std::make_shared<KeepingServer>(options);
    Run(server, [&](tools::livereadings::CExcelInterface& page, CPropertySheet&) {
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        ASSERT_EQ(server->Started(), 1u);
        EXPECT_EQ(server->At(0)->Visible(), true);
        const auto cellIs = [&](const std::string& reference, const std::string& text) {
            return CellIs(page, server->Last(), reference, text);
        };
        page.OnBnClickedIncrementByRow();
        page.OnBnClickedOk();
        ASSERT_TRUE(Idle(page, 2, *server));
        page.OnBnClickedGetThickness();
        page.OnBnClickedGetThickness(); // the byte 0xB5 before the number
        ASSERT_TRUE(cellIs("A2", "\u00b5"
                                 "12.5"));
        EXPECT_TRUE(Value(*server->Last(), "A1")->number);
        // A request holding a byte that is no UTF-8 fails alone; the bridge goes on.
        server->Last()->ActiveSheet()->Range("D9")->PutValue2("\xb5");
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(cellIs("A3", "12"));

        page.OnBnClickedIncrementByColumn();
        page.OnBnClickedOk();
        ASSERT_TRUE(Idle(page, 3, *server));
        page.OnBnClickedGetThickness();
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(cellIs("B1", "\u00b5"
                                 "0.32"));
        EXPECT_EQ(Value(*server->Last(), "A1")->text, "0.31");

        page.OnBnClickedGridSpaceSettings();
        static_cast<CComboBox*>(page.GetDlgItem(IDC_COMBO_NUMBER))->SetCurSel(1); // two columns
        page.CheckDlgButton(IDC_CHECK_USE_COL_ROW_HEADINGS, 1);
        page.OnBnClickedOk();
        ASSERT_TRUE(Idle(page, 4, *server));
        ASSERT_TRUE(cellIs("C1", "Point 2"));
        page.OnBnClickedGetThickness();
        page.OnBnClickedGetThickness();
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(cellIs("B3", "0.43")); // A1 is the corner: B2, C2, then B3
        EXPECT_EQ(Value(*server->Last(), "B2")->text, "0.41");
        EXPECT_EQ(Value(*server->Last(), "C2")->text, "0.42");
        EXPECT_EQ(Value(*server->Last(), "A3")->text, "2");
        EXPECT_TRUE(boxes.Calls().empty());

        // The bridge killed: the user's office and its documents stay; the
        // reading that finds the loss starts a new bridge, which finds the
        // document again, and goes into the cell it was due for.
        const auto named = [&](const std::string& word) {
            return ProcessesNaming(options.profileFolder, word);
        };
        page.OnBnClickedStay();
        page.OnBnClickedOk();
        ASSERT_TRUE(Idle(page, 5, *server));
        const std::vector<pid_t> bridges = named("--pipe"), offices = named("soffice.bin");
        ASSERT_EQ(bridges.size(), 1u);
        ASSERT_FALSE(offices.empty());
        ::kill(bridges[0], SIGKILL);
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(Idle(page, 6, *server));
        for (pid_t office : offices)
            EXPECT_EQ(::kill(office, 0), 0) << "the office went with its bridge";
        ASSERT_TRUE(cellIs("A1", "0.43"));
        EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;

        // The office killed under its bridge: the reading that finds it gone
        // starts the office again and goes into a new document at the cell it
        // was due for, and the user is told once.
        const std::vector<pid_t> bridgesNow = named("--pipe");
        int killed = 0;
        for (pid_t office : named("soffice.bin"))
            if (std::find(bridgesNow.begin(), bridgesNow.end(), office) == bridgesNow.end())
                killed += ::kill(office, SIGKILL) == 0;
        ASSERT_GT(killed, 0);
        const std::size_t before = server->Started();
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(Idle(page, before + 1, *server));
        ASSERT_TRUE(cellIs("A1", "0.43"));
        // Told before the writer was idle, shown once the window's thread takes it.
        ASSERT_TRUE(WaitFor("the new document's message", [&] { return !boxes.Calls().empty(); }));
        EXPECT_NE(boxes.Calls()[0].text.find("new document"), std::string::npos) << boxes.Calls()[0].text;
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(testing_livereadings::Settled(page, emu, gauge));
        EXPECT_EQ(boxes.Calls().size(), 1u);
        EXPECT_TRUE(CloseEveryDocument());
    });
    ::unsetenv("PYTHONIOENCODING");
}

// Open File of a file the office cannot open, in a visible office: no
// dialog of the office, one message naming the file at once (well before
// the request's time limit), and the document in use takes every reading.
TEST_F(LiveReadingsCalcTest, AFileTheOfficeCannotOpenAsksNothingAndTheReadingsGoOn) {
    if (!OfficeInstalled())
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    testing_ui::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    options.hidden = false;
    options.callTimeoutMs = 10 * 60 * 1000; // a dialog would hold the request this long
    readings = {{"1 MM", "2 MM", "3 MM", "4 MM", "5 MM"}};
    const std::string ods = MakeOds();
    ASSERT_FALSE(ods.empty());
    std::string whole;
    {
        std::ifstream in(ods, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string damaged[] = {
        MakeFile("cut.ods", whole.substr(0, whole.size() * 2 / 3)), // asks for a repair
        MakeFile("text.ods", "no spreadsheet at all\n"),            // asks for a filter
        MakeFile("noise.xlsx", "PK\x03\x04" + std::string(3000, '\x5a')),
    };
    auto server = std::make_shared<KeepingServer>(options);
    Run(server, [&](tools::livereadings::CExcelInterface& page, CPropertySheet&) {
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        page.OnBnClickedIncrementByRow();
        page.OnBnClickedOk();
        ASSERT_TRUE(Idle(page, 2, *server));
        const auto inUse = server->At(1);
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(CellIs(page, inUse, "A1", "1"));
        int row = 1;
        for (const std::string& path : damaged) {
            SCOPED_TRACE(path);
            boxes.Clear();
            files.Answer({path});
            page.OnBnClickedOpenFile();
            page.OnBnClickedGetThickness();
            ASSERT_TRUE(WaitFor("the message on " + path, [&] { return !boxes.Calls().empty(); }));
            EXPECT_EQ(boxes.Calls()[0].text,
                      "The file " + path +
                          " cannot be opened as a spreadsheet: it is damaged, protected or "
                          "of another kind.");
            EXPECT_EQ(DialogsShown(display.Name()), std::vector<std::string>{});
            ++row;
            ASSERT_TRUE(CellIs(page, inUse, "A" + std::to_string(row), std::to_string(row)));
            ASSERT_TRUE(testing_livereadings::Settled(page, emu, gauge));
            EXPECT_EQ(boxes.Calls().size(), 1u);
        }
        EXPECT_EQ(page.CurrentInstance(), 1);
        // A file it can open it shows, once loaded.
        files.Answer({ods});
        const std::size_t opened = server->Started() + 1; // before the writer's thread makes it
        page.OnBnClickedOpenFile();
        ASSERT_TRUE(Idle(page, opened, *server));
        EXPECT_EQ(Value(*server->Last(), "B1")->text, "Existing");
        EXPECT_EQ(server->Last()->Visible(), true);
        EXPECT_TRUE(WaitFor("the opened file's window shown",
                            [&] { return !WindowsShown(display.Name(), "readings.ods").empty(); }));
        EXPECT_TRUE(CloseEveryDocument());
    });
}

// The user types in the visible Calc window, through the X server, while the
// gauge's readings go into the page's document: what they type stays theirs,
// in the due cell, in any other cell, on another sheet and in another
// document, whatever moment a reading comes, and the page never takes the
// keyboard. A reading that cannot go into its cell goes into the next one
// (below, to the right), and in a grid, where every cell is its point, it is
// not written; the page's status line says so, never a box. One office for
// all: each moment goes on in the page's one document, in a place of its own.
// At the end the document is saved, and every reading sent is in the saved
// file but those the page said it did not write, and every letter of an
// entry the user ended is in its cell.
TEST_F(LiveReadingsCalcTest, WhatTheUserTypesStaysTheirsInEveryCellSheetAndDocument) {
    if (!OfficeInstalled())
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    testing_ui::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    ASSERT_TRUE(display.StartWindowManager()) << "openbox did not start"; // it gives Calc the keyboard
    testing_ui::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "no XTest on the test's X display";
    options.hidden = false;
    HoldWritesWhenArmed();
    auto server = std::make_shared<KeepingServer>(options);
    const auto live = gaugeemu::AddLiveReadings(*gauge, {});
    auto page = std::make_unique<tools::livereadings::CExcelInterface>(quorixs::AppLinkSettings(app),
                                                                       reporter, server);
    std::vector<std::string> sent, told;                         // reading values
    std::vector<std::tuple<int, std::string, std::string>> kept; // entries ended: sheet, cell, word
    std::size_t otherLetters = 0, otherKept = 0;                 // of the entry in the user's own document
    testing_livereadings::RunInSheet("Calc typing test", *page, [&](CPropertySheet&) {
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        const auto calc = server->At(0);
        const auto settled = [&] { return testing_livereadings::Settled(*page, emu, gauge); };
        const auto send = [&](const std::string& value) {
            sent.push_back(value);
            emu->WithLock([&] { live->Send(*gauge, value + " MM"); });
        };
        // The user's click on a cell of the shown sheet.
        const auto click = [&](const std::string& reference) {
            ASSERT_TRUE(settled());
            ASSERT_TRUE(calc->ActiveSheet()->Range(reference)->Select());
        };
        const auto cellIs = [&](const std::string& reference, const std::string& text) {
            return CellIs(*page, calc, reference, text);
        };
        const auto status = [&] { return page->GetDlgItemText(IDC_STATIC_SPREADSHEET_STATE); };
        const auto enter = [&](int sheet, const std::string& reference, const std::string& word) {
            keyboard.Type(Qt::Key_Return);
            kept.emplace_back(sheet, reference, word);
            return OfficeCellIs("page_document()", sheet, reference, word);
        };
        // Single send with the step, or (none) a grid of columns from the start
        // column in row 1.
        const auto apply = [&](void (CExcelInterface::*step)(), int columns, int startColumn, bool headings) {
            ASSERT_TRUE(settled());
            if (!step) {
                page->OnBnClickedGridSpaceSettings();
                static_cast<CComboBox*>(page->GetDlgItem(IDC_COMBO_NUMBER))->SetCurSel(columns - 1);
                static_cast<CComboBox*>(page->GetDlgItem(IDC_COMBO_START_COLUMN))->SetCurSel(startColumn - 1);
                page->CheckDlgButton(IDC_CHECK_USE_COL_ROW_HEADINGS, headings ? 1 : 0);
            } else {
                (page.get()->*step)();
            }
            page->OnBnClickedOk();
            ASSERT_TRUE(Idle(*page, 1, *server));
        };
        const std::string inPage = "page_document()";
        page->CheckDlgButton(IDC_CHECK_USE_EXISTING, 1);
        ASSERT_TRUE(calc->ActiveSheet()->Range("Z1000")->PutValue2("page"));

        {
            SCOPED_TRACE("a grid's due cell the user filled");
            apply(nullptr, 3, 1, false); // three columns from A1: B2, C2, D2
            send("1.01");
            ASSERT_TRUE(cellIs("B2", "1.01")); // C2 is selected
            Type(keyboard, "ox");
            EXPECT_TRUE(enter(0, "C2", "ox"));
            send("1.02");
            ASSERT_TRUE(settled());
            EXPECT_EQ(Value(*calc, "C2")->text, "ox");
            told.push_back("1.02");
            EXPECT_EQ(status(), "The readings due in cell C2 are not written, as you have filled that cell.");
            send("1.03"); // the next point, under its own column
            EXPECT_TRUE(cellIs("D2", "1.03"));
        }
        {
            SCOPED_TRACE("the user types into the grid's line number");
            apply(nullptr, 4, 6, true); // four columns from F1: G2 to J2, the line's number in F2
            ASSERT_TRUE(cellIs("F2", "1"));
            send("2.01");
            ASSERT_TRUE(cellIs("G2", "2.01"));
            click("F2");
            Type(keyboard, "row");
            ASSERT_TRUE(ShowsTyping(inPage, 0, 2, 6, "row"));
            send("2.02");
            send("2.03");
            EXPECT_TRUE(cellIs("I2", "2.03"));
            EXPECT_EQ(Value(*calc, "H2")->text, "2.02");
            EXPECT_TRUE(ShowsTyping(inPage, 0, 2, 6, "row")) << "the entry was disturbed";
            EXPECT_TRUE(enter(0, "F2", "row"));
            send("2.04");
            EXPECT_TRUE(cellIs("J2", "2.04"));
            EXPECT_EQ(Value(*calc, "F2")->text, "row");
        }
        {
            SCOPED_TRACE("the user types on another sheet");
            ASSERT_TRUE(settled());
            ASSERT_TRUE(
                InOffice("document = page_document()\n"
                         "document.getSheets().insertNewByName('Notes', 1)\n"
                         "view = document.getCurrentController()\n"
                         "view.setActiveSheet(document.getSheets().getByIndex(1))\n"
                         "view.select(document.getSheets().getByIndex(1).getCellRangeByName('B2'))\n"
                         "view.select(document.createInstance('com.sun.star.sheet.SheetCellRanges'))\n")
                    .ok);
            Type(keyboard, "note");
            ASSERT_TRUE(ShowsTyping(inPage, 1, 2, 2, "note"));
            send("2.05");
            ASSERT_TRUE(settled());
            EXPECT_TRUE(OfficeCellIs(inPage, 0, "G3", "2.05"));
            ASSERT_TRUE(settled());
            EXPECT_TRUE(ShowsTyping(inPage, 1, 2, 2, "note")) << "the entry was disturbed";
            EXPECT_TRUE(enter(1, "B2", "note"));
            send("2.06");
            ASSERT_TRUE(settled());
            EXPECT_TRUE(OfficeCellIs(inPage, 0, "H3", "2.06"));
            EXPECT_TRUE(OfficeCellIs(inPage, 0, "F3", "2"));
            ASSERT_TRUE(settled());
            ASSERT_TRUE(
                InOffice(
                    "document = page_document()\n"
                    "document.getCurrentController().setActiveSheet(document.getSheets().getByIndex(0))\n")
                    .ok);
        }
        {
            SCOPED_TRACE("the user ends an entry in the due cell as a reading goes in");
            apply(&CExcelInterface::OnBnClickedIncrementByRow, 0, 0, false);
            click("L1");
            send("3.01");
            ASSERT_TRUE(cellIs("L1", "3.01")); // L2 is selected
            ArmHold();
            send("3.02");
            ASSERT_TRUE(
                WaitFor("the page's write held", [&] { return std::filesystem::exists(root + "/held"); }));
            Type(keyboard, "ab");
            EXPECT_TRUE(enter(0, "L2", "ab"));
            std::ofstream(root + "/release").close();
            EXPECT_TRUE(cellIs("L3", "3.02"));
            EXPECT_EQ(Value(*calc, "L2")->text, "ab");
        }
        {
            SCOPED_TRACE("readings come while the user types a word into the due cell");
            ASSERT_TRUE(settled());
            Type(keyboard, "wo"); // L4, the due cell
            ASSERT_TRUE(ShowsTyping(inPage, 0, 4, 12, "wo"));
            send("3.03");
            ASSERT_TRUE(cellIs("L5", "3.03"));
            Type(keyboard, "rd");
            EXPECT_TRUE(ShowsTyping(inPage, 0, 4, 12, "word")) << "the word was cut";
            send("3.04");
            ASSERT_TRUE(cellIs("L6", "3.04"));
            keyboard.Type(Qt::Key_Escape); // the whole entry is cancelled
            EXPECT_TRUE(OfficeShows("the cursor on L7 and L4 empty",
                                    "(cursor(page_document()), cell(page_document(), 0, 'L4'))",
                                    "((0, 7, 12), '')"));
            EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        }
        {
            SCOPED_TRACE("with Stay, the user types into the cell");
            apply(&CExcelInterface::OnBnClickedStay, 0, 0, false);
            Type(keyboard, "more"); // L7
            ASSERT_TRUE(ShowsTyping(inPage, 0, 7, 12, "more"));
            send("3.05");
            ASSERT_TRUE(settled());
            told.push_back("3.05");
            EXPECT_EQ(status(),
                      "The readings due in cell L7 are not written while you are typing in that cell.");
            EXPECT_TRUE(boxes.Calls().empty()) << "a box took the keyboard: " << boxes.Calls()[0].text;
            EXPECT_TRUE(ShowsTyping(inPage, 0, 7, 12, "more")) << "the entry was disturbed";
            EXPECT_TRUE(enter(0, "L7", "more")); // L8 is selected
            send("3.06");
            EXPECT_TRUE(cellIs("L8", "3.06"));
            ASSERT_TRUE(settled());
            EXPECT_EQ(status(), "");
        }
        {
            SCOPED_TRACE("the user types into a range marked from its lower right");
            apply(&CExcelInterface::OnBnClickedIncrementByRow, 0, 0, false);
            click("N2");
            send("3.07");
            ASSERT_TRUE(cellIs("N2", "3.07")); // N3 is selected
            keyboard.Type(Qt::Key_Up, Qt::ShiftModifier);
            keyboard.Type(Qt::Key_Home, Qt::ShiftModifier); // A2:N3, the cursor in N3
            Type(keyboard, "ab");
            ASSERT_TRUE(ShowsTyping(inPage, 0, 3, 14, "ab"));
            send("3.08");
            EXPECT_TRUE(cellIs("N4", "3.08"));
            EXPECT_TRUE(ShowsTyping(inPage, 0, 3, 14, "ab")) << "the entry was disturbed";
            EXPECT_TRUE(enter(0, "N3", "ab"));
            send("3.09");
            EXPECT_TRUE(cellIs("N5", "3.09"));
        }
        {
            SCOPED_TRACE("the user types into another document of the office");
            ASSERT_TRUE(settled());
            ASSERT_TRUE(
                InOffice("document = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0, ())\n"
                         "document.getCurrentController().select(\n"
                         "    document.getSheets().getByIndex(0).getCellRangeByName('A1'))\n")
                    .ok);
            const std::string letters = "abcdefghijklmnop";
            for (int part = 0; part < 4; ++part) {
                Type(keyboard, letters.substr(std::size_t(part) * 4, 4));
                ASSERT_TRUE(
                    ShowsTyping("user_document()", 0, 1, 1, letters.substr(0, std::size_t(part + 1) * 4)));
                if (part < 3) {
                    send("4.0" + std::to_string(part + 1));
                    ASSERT_TRUE(cellIs("N" + std::to_string(6 + part), "4.0" + std::to_string(part + 1)));
                }
            }
            keyboard.Type(Qt::Key_Return);
            EXPECT_TRUE(OfficeCellIs("user_document()", 0, "A1", letters));
            otherLetters = letters.size();
            const PythonRun inCell = InOffice("print(cell(user_document(), 0, 'A1'), end='')");
            otherKept = inCell.ok && inCell.printed == letters ? letters.size() : 0;
        }
        EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;

        // What the saved document holds.
        const std::string saved = root + "/saved.ods";
        const PythonRun dump = InOffice(
            "document = page_document()\n"
            "document.storeToURL(uno.systemPathToFileUrl(" +
            PythonString(saved) +
            "), ())\n"
            "hidden = uno.createUnoStruct('com.sun.star.beans.PropertyValue')\n"
            "hidden.Name, hidden.Value = 'Hidden', True\n"
            "copy = desktop.loadComponentFromURL(uno.systemPathToFileUrl(" +
            PythonString(saved) +
            "), '_blank', 0, (hidden,))\n"
            "for index in range(copy.getSheets().getCount()):\n"
            "    sheet = copy.getSheets().getByIndex(index)\n"
            "    end = sheet.createCursor()\n"
            "    end.gotoEndOfUsedArea(False)\n"
            "    used = end.getRangeAddress()\n"
            "    rows = sheet.getCellRangeByPosition(0, 0, used.EndColumn, used.EndRow).getFormulaArray()\n"
            "    for row, texts in enumerate(rows):\n"
            "        for column, text in enumerate(texts):\n"
            "            if text:\n"
            "                print(index, row + 1, column + 1, text, sep='\\t')\n"
            "copy.close(True)\n");
        ASSERT_TRUE(dump.ok) << dump.printed;
        std::map<std::pair<int, std::string>, std::string> cells;
        std::istringstream lines(dump.printed);
        for (std::string sheet, row, column, text;
             std::getline(lines, sheet, '\t') && std::getline(lines, row, '\t') &&
             std::getline(lines, column, '\t') && std::getline(lines, text);)
            cells[{std::stoi(sheet), CellReference(std::stoi(row), std::stoi(column)).value_or("?")}] = text;
        std::size_t written = 0, letters = 0, lettersKept = 0;
        for (const std::string& value : sent) {
            const auto count =
                std::count_if(cells.begin(), cells.end(), [&](const auto& c) { return c.second == value; });
            const bool notWritten = std::find(told.begin(), told.end(), value) != told.end();
            EXPECT_EQ(count, notWritten ? 0 : 1) << value;
            written += std::size_t(count);
        }
        for (const auto& [sheet, reference, word] : kept) {
            letters += word.size();
            const auto at = cells.find({sheet, reference});
            EXPECT_TRUE(at != cells.end() && at->second == word) << word << " in " << reference;
            lettersKept += at != cells.end() && at->second == word ? word.size() : 0;
        }
        std::printf(
            "readings sent %zu, in the saved document %zu, said not written %zu; letters of the entries "
            "ended %zu, kept %zu\n",
            sent.size(), written, told.size(), letters + otherLetters, lettersKept + otherKept);
        EXPECT_TRUE(CloseEveryDocument());
    });
    page.reset();
}

// Open File of a valid file another office holds open, and then of the same
// file once that office is killed (its lock file left behind): each time the
// message says the file is in use and names the lock file, which stays; the
// document in use takes the readings on. Once the user deletes the lock
// file, the file opens.
TEST_F(LiveReadingsCalcTest, AFileAnotherOfficeHoldsIsRefusedAsInUseNamingItsLockFile) {
    if (!OfficeInstalled())
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    testing_ui::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    options.hidden = false;
    readings = {{"1 MM", "2 MM", "3 MM", "4 MM"}};
    const std::string ods = MakeOds();
    ASSERT_FALSE(ods.empty());
    const std::string lock = root + "/data/.~lock.readings.ods#";
    CalcOptions otherOffice = options;
    otherOffice.profileFolder = root + "/other-profile";
    otherOffice.hidden = true;
    auto holder = std::make_unique<CalcServer>(otherOffice);
    auto held = holder->CreateApplication();
    ASSERT_TRUE(held);
    ASSERT_TRUE(held->Workbooks()->Open(ods)) << "the other office did not open the file";
    ASSERT_TRUE(std::filesystem::exists(lock));
    const std::string inUse = "The file is in use by another program (its lock file " + lock +
                              " is beside it): close it there, then open it again. If no program has "
                              "it open, a program that ended without closing it left the lock file: "
                              "delete the lock file, then open the file again.";
    auto server = std::make_shared<KeepingServer>(options);
    Run(server, [&](tools::livereadings::CExcelInterface& page, CPropertySheet&) {
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        const auto inUseDocument = server->At(0);
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(CellIs(page, inUseDocument, "A1", "1"));
        int reading = 1;
        for (const bool stale : {false, true}) {
            SCOPED_TRACE(stale ? "the lock its killed office left" : "the other office holds it");
            if (stale) {
                for (pid_t pid : ProcessesNaming(otherOffice.profileFolder, "soffice.bin"))
                    ::kill(pid, SIGKILL);
                ASSERT_TRUE(WaitFor("the other office killed", [&] {
                    return ProcessesNaming(otherOffice.profileFolder, "soffice.bin").empty();
                }));
                held.reset();
                holder.reset();
            }
            boxes.Clear();
            files.Answer({ods});
            page.OnBnClickedOpenFile();
            ASSERT_TRUE(WaitFor("the message on the file in use", [&] { return !boxes.Calls().empty(); }));
            EXPECT_EQ(boxes.Calls()[0].text, inUse);
            EXPECT_EQ(DialogsShown(display.Name()), std::vector<std::string>{});
            EXPECT_TRUE(std::filesystem::exists(lock)) << "the lock file was deleted";
            page.OnBnClickedGetThickness();
            ++reading;
            ASSERT_TRUE(CellIs(page, inUseDocument, "A1", std::to_string(reading)));
            ASSERT_TRUE(testing_livereadings::Settled(page, emu, gauge));
            EXPECT_EQ(boxes.Calls().size(), 1u);
        }
        // The user deletes the lock file: the file opens and takes the readings.
        std::filesystem::remove(lock);
        files.Answer({ods});
        const std::size_t opened = server->Started() + 1;
        page.OnBnClickedOpenFile();
        ASSERT_TRUE(Idle(page, opened, *server));
        EXPECT_EQ(Value(*server->Last(), "B1")->text, "Existing");
        page.OnBnClickedGetThickness();
        EXPECT_TRUE(CellIs(page, server->Last(), "A1", "4"));
        EXPECT_EQ(boxes.Calls().size(), 1u);
        EXPECT_TRUE(CloseEveryDocument());
    });
}

TEST_F(LiveReadingsCalcTest, OfficeTooSlowToStartIsGivenUpAndLeavesNothingRunning) {
    options.office = MakeSlowOffice();
    options.startTimeoutMs = 1000;
    options.liveStartTimeoutMs = 3000;
    Run(std::make_shared<CalcServer>(options),
        [&](tools::livereadings::CExcelInterface& page, CPropertySheet&) {
            EXPECT_FALSE(page.Starting());
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text,
                      "Could not start Excel and get Workbook\n\nThe office did not start in time (3 s).");
            EXPECT_TRUE(NoneLeft(root));
        });
}

// An office whose process ends while it starts is given up at once, not at
// the start's limits: with an error, or well with no office on the profile to
// take its start (as one that cannot open its display does). "At once": the
// page has given up within a tenth of the limits, which are long here (a
// quiet machine takes well under a second).
TEST_F(LiveReadingsCalcTest, AnOfficeThatEndsAtItsStartIsGivenUpAtOnce) {
    options.startTimeoutMs = options.liveStartTimeoutMs = 10 * 60 * 1000;
    const auto atOnce = std::chrono::milliseconds(options.startTimeoutMs / 10);
    for (const char* code : {"3", "0"}) {
        SCOPED_TRACE(std::string("exit ") + code);
        boxes.Clear();
        options.office = MakeOffice("failing-office", std::string("exit ") + code);
        const auto start = std::chrono::steady_clock::now();
        Run(std::make_shared<CalcServer>(options),
            [&](tools::livereadings::CExcelInterface& page, CPropertySheet&) {
                // The page has told the start's end: it gave up.
                EXPECT_LT(std::chrono::steady_clock::now() - start, atOnce);
                EXPECT_FALSE(page.Starting());
                ASSERT_EQ(boxes.Calls().size(), 1u);
                EXPECT_EQ(boxes.Calls()[0].text,
                          std::string("Could not start Excel and get Workbook\n\nThe office ended while it "
                                      "started (exit code ") +
                              code + ").");
            });
    }
}

// An office slower than the start's first limit whose process runs is
// waited for, the page saying it is starting, and then takes the readings.
TEST_F(LiveReadingsCalcTest, ASlowOfficeWhoseProcessRunsIsWaitedFor) {
    if (!OfficeInstalled())
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    options.office = MakeOffice("late-office", std::string("sleep 4\nexec ") + kOffice + " \"$@\"");
    options.startTimeoutMs = 1000;
    auto server = std::make_shared<KeepingServer>(options);
    gaugeemu::AddLiveReadings(*gauge, readings);
    auto page = std::make_unique<tools::livereadings::CExcelInterface>(quorixs::AppLinkSettings(app),
                                                                       reporter, server);
    testing_livereadings::RunInSheet(
        "Calc test", *page,
        [&](CPropertySheet&) {
            EXPECT_TRUE(WaitFor("the status saying Calc is starting", [&] {
                return page->GetDlgItemText(IDC_STATIC_SPREADSHEET_STATE) == "Calc is starting...";
            }));
            ASSERT_TRUE(WaitFor(
                "the office started", [&] { return page->SpreadsheetIdle(); }, kOfficeStartSeconds));
            ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
            page->OnBnClickedGetThickness();
            EXPECT_TRUE(CellIs(*page, server->At(0), "A1", "0.2534"));
        },
        false);
    page.reset();
}

// An office that stalls past the request's time limit as it makes its first
// document is still starting: the page waits for it (with the start's limit)
// and tells nothing; the office, which shows only the page's empty document,
// ends with the page.
TEST_F(LiveReadingsCalcTest, AnOfficeSlowToMakeItsFirstDocumentIsWaitedForAndEndsWithThePage) {
    if (!OfficeInstalled())
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    testing_ui::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    options.hidden = false;
    options.callTimeoutMs = 2000;
    auto server =
        std::make_shared<StallingServer>(options, 3 * std::chrono::milliseconds(options.callTimeoutMs));
    Run(server, [&](tools::livereadings::CExcelInterface&, CPropertySheet&) {
        EXPECT_GT(server->Stopped(), 0u) << "no office was stalled";
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        ASSERT_EQ(server->Started(), 1u);
        EXPECT_EQ(server->At(0)->Visible(), true);
    });
    server.reset(); // the bridge, which the kept documents hold
    EXPECT_TRUE(NoneLeft(root));
}

TEST_F(LiveReadingsCalcTest, ClosingThePageWhileTheOfficeStartsEndsTheStart) {
    const std::string office = MakeSlowOffice();
    options.office = office;
    const auto start = std::chrono::steady_clock::now();
    {
        auto page = std::make_unique<tools::livereadings::CExcelInterface>(
            quorixs::AppLinkSettings(app), reporter, std::make_shared<CalcServer>(options));
        CPropertyPage first(900);
        CPropertySheet sheet("Closing test");
        sheet.AddPage(&first);
        sheet.AddPage(page.get());
        testing_ui::WhenShown("Closing test", [&](QWidget*) {
            sheet.SetActivePage(1);
            EXPECT_TRUE(page->Starting());
            EXPECT_TRUE(WaitFor("the status saying Calc is starting", [&] {
                return page->GetDlgItemText(IDC_STATIC_SPREADSHEET_STATE) == "Calc is starting...";
            }));
            EXPECT_FALSE(page->GetDlgItem(IDC_BUTTON_OK_SAVE_SETTINGS)->IsWindowEnabled());
            ASSERT_TRUE(
                WaitFor("the office's launcher running", [&] { return !ProcessesNaming(office).empty(); }));
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120))
        << "the start under way was not given up with the page (its limit is five minutes)";
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(NoneLeft(root));
}

// A start that ends while the line naming the office's launcher is not yet
// read ends what that launcher started. Here the line the start stops at
// comes first (a start given up while the line waits is the same); the
// launcher handed its start to a process of its session that names no pipe
// and ended, so that only that line names the session.
TEST_F(LiveReadingsCalcTest, AStartEndedBeforeTheLauncherIsNamedEndsWhatTheLauncherStarted) {
    options.office =
        MakeOffice("handing-office", "/usr/bin/python3 -c 'import time; time.sleep(300)' \"$0\" &");
    const auto started = StartFakeBridge("launcher = start_launcher()\n"
                                         "launcher.wait()\n"
                                         "write('no line of a start\\nOFFICE\\t%d\\t%s\\n' % (launcher.pid, "
                                         "profile_argument))\n"
                                         "time.sleep(300)\n");
    EXPECT_FALSE(started.bridge);
    EXPECT_EQ(started.failure.kind, StartFailure::Kind::Other);
    EXPECT_EQ(ProcessesNaming(options.office), std::vector<pid_t>{}) << "what the launcher started is left";
}

// An office that does not answer the page's first request shows no document
// of the page: it is ended, a visible one too. One that made a document of
// the page and then does not answer stays, as it may show the user's.
TEST_F(LiveReadingsCalcTest, AVisibleOfficeThatDoesNotAnswerIsEndedUnlessItMadeADocument) {
    options.hidden = false;
    options.callTimeoutMs = options.startTimeoutMs = options.liveStartTimeoutMs = 5000;
    options.office =
        MakeOffice("silent-office", "exec /usr/bin/python3 -c 'import time; time.sleep(300)' \"$0\" \"$@\"");
    const std::string answersOnlyAdd =
        "launcher = start_launcher()\n"
        "write('OFFICE\\t%d\\t%s\\nREADY\\n' % (launcher.pid, profile_argument))\n"
        "for line in sys.stdin.buffer:\n"
        "    if line.startswith(b'add'):\n"
        "        write('OK\\t1\\tdocument\\n')\n";
    for (const bool document : {false, true}) {
        SCOPED_TRACE(document ? "a request after a document" : "the first request");
        auto started = StartFakeBridge(answersOnlyAdd);
        ASSERT_TRUE(started.bridge) << started.failure.detail;
        ASSERT_FALSE(ProcessesNaming(options.office).empty());
        if (document) {
            ASSERT_TRUE(started.bridge->Call({"add", "1"}));
        }
        EXPECT_FALSE(started.bridge->Call({"app"}));
        EXPECT_EQ(started.bridge->LastFailure().kind, StartFailure::Kind::TimedOut);
        EXPECT_FALSE(started.bridge->Alive());
        started.bridge.reset();
        if (!document) {
            EXPECT_EQ(ProcessesNaming(options.office), std::vector<pid_t>{}) << "the office is left";
            continue;
        }
        const std::vector<pid_t> left = ProcessesNaming(options.office);
        EXPECT_FALSE(left.empty()) << "the office that made a document was ended";
        for (pid_t pid : left)
            ::kill(pid, SIGKILL);
        EXPECT_TRUE(NoneLeft(options.office));
    }
}

// An office whose launcher starts processes while the office is ended (as
// one does while the office starts) leaves none: what starts after a look-up
// of the office's processes is found by the next one. Here four processes of
// the launcher's session start them without pause (each one that never ends
// by itself, five of each at a time), and the office is ended ten times, as
// a start between a look-up and its kill is a matter of timing.
TEST_F(LiveReadingsCalcTest, ProcessesAnOfficeStartsWhileItIsEndedAreEndedToo) {
    constexpr int kEnds = 10;
    const std::string office =
        MakeOffice("starting-office", "exec 2>/dev/null\n"
                                      "start() {\n"
                                      "    set --\n"
                                      "    while :; do\n"
                                      "        tail -f \"$0\" >/dev/null 2>&1 &\n"
                                      "        set -- \"$@\" $!\n"
                                      "        if [ $# -gt 5 ]; then kill -9 $1; wait $1; shift; fi\n"
                                      "    done\n"
                                      "}\n"
                                      "start & start & start & start &\n"
                                      "wait");
    for (int end = 0; end < kEnds; ++end) {
        SCOPED_TRACE("end " + std::to_string(end));
        const std::string pipe = "quorix_test_" + std::to_string(::getpid()) + "_" + std::to_string(end);
        std::string accept = "--accept=pipe,name=" + pipe;
        std::string program = office;
        char* argv[] = {program.data(), accept.data(), nullptr};
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        pid_t launcher = -1;
        const int spawned = ::posix_spawn(&launcher, argv[0], nullptr, &attributes, argv, environ);
        posix_spawnattr_destroy(&attributes);
        ASSERT_EQ(spawned, 0);
        OfficeProcess process(pipe, options.profileFolder + "/temp");
        process.SetLauncher(launcher, "-env:UserInstallation=file://" + options.profileFolder);
        EXPECT_TRUE(
            WaitFor("the launcher starting processes", [&] { return ProcessesNaming(office).size() > 24; }));
        process.End();
        EXPECT_EQ(ProcessesNaming(office), std::vector<pid_t>{}) << "processes of the office are left";
        ::kill(-launcher, SIGKILL); // what a failure left
        ::waitpid(launcher, nullptr, 0);
    }
}

TEST_F(LiveReadingsCalcTest, ProfileFolderThatIsALinkIsRefused) {
    std::filesystem::create_directories(root + "/elsewhere");
    std::filesystem::create_directory_symlink(root + "/elsewhere", options.profileFolder);
    Run(std::make_shared<CalcServer>(options), [&](tools::livereadings::CExcelInterface&, CPropertySheet&) {
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text,
                  "Could not start Excel and get Workbook\n\nThe office profile folder " +
                      options.profileFolder + " is a symbolic link.");
    });
    EXPECT_TRUE(std::filesystem::is_empty(root + "/elsewhere"));
}

// What runs of an office is looked up in /proc, where a process may end (and
// be reaped) between opening its files and reading them, or while its folder
// is walked: the look-up never fails for it. Processes that end at once
// beside many look-ups make that happen (some ten in a thousand).
TEST(OfficeProcessTest, ProcessesThatEndWhileLookedAtNeverFailTheLookUp) {
    std::atomic<bool> done{false};
    std::thread churn([&] {
        while (!done) {
            pid_t pid = -1;
            char program[] = "/bin/true";
            char* argv[] = {program, nullptr};
            if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) == 0)
                ::waitpid(pid, nullptr, 0);
        }
    });
    tools::livereadings::OfficeProcess office("quorix_no_such_pipe", "/nonexistent");
    office.SetLauncher(-1, "-env:UserInstallation=file:///nonexistent");
    bool running = false;
    for (int i = 0; i < 1000; ++i) {
        try {
            running = running || office.Running();
            office.NoteSockets();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "look-up " << i << " failed: " << error.what();
            break;
        }
    }
    done = true;
    churn.join();
    EXPECT_FALSE(running);
}

} // namespace
