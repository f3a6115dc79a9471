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
// file, which stays; what the user types into the due cell, through the X
// server, stays theirs and no reading is lost in silence. An office too slow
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
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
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
    std::unique_ptr<SpreadsheetRange> Selection() override { return a_->Selection(); }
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

    // Runs the python script, written to a file of that name, with the argument.
    bool RunPython(const std::string& name, const std::string& script, const std::string& argument) {
        const std::string path = root + "/" + name;
        std::ofstream(path) << script;
        return std::system(("/usr/bin/python3 '" + path + "' '" + argument + "'").c_str()) == 0;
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

    // Calc shows the text being typed into the cell (1-based), its entry not
    // ended: the cell is its document's cursor cell, and the edit Calc shows
    // there (as a screen reader finds it) holds the text. Waited for.
    ::testing::AssertionResult ShowsTyping(int row, int column, const std::string& text) {
        const std::string pipe = BridgePipe();
        if (pipe.empty())
            return ::testing::AssertionFailure() << "no bridge runs";
        const std::string script =
            std::string(kDesktopScript) +
            "role = lambda name: uno.getConstantByName('com.sun.star.accessibility.AccessibleRole.' + name)\n"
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
            "def typing(document):\n"
            "    view = document.getCurrentController()\n"
            "    address = view.getSelection().getCellAddress()\n"
            "    window = view.getFrame().getComponentWindow().getAccessibleContext()\n"
            "    spreadsheet = find(window, role('DOCUMENT_SPREADSHEET'))\n"
            "    edit = spreadsheet and find(spreadsheet, role('TEXT_FRAME'))\n"
            "    if not edit:\n"
            "        return None\n"
            "    lines = [edit.getAccessibleChild(i).getAccessibleContext().getText()\n"
            "             for i in range(edit.getAccessibleChildCount())]\n"
            "    return address.Row + 1, address.Column + 1, '\\n'.join(lines)\n"
            "wanted = (" +
            std::to_string(row) + ", " + std::to_string(column) + ", '" + text +
            "')\n"
            "end = time.monotonic() + 60\n"
            "seen = None\n"
            "while time.monotonic() < end:\n"
            "    documents = desktop.getComponents().createEnumeration()\n"
            "    while documents.hasMoreElements():\n"
            "        document = documents.nextElement()\n"
            "        try:\n"
            "            seen = typing(document) if hasattr(document, 'getSheets') else seen\n"
            "        except Exception as error:\n"
            "            seen = error\n"
            "        if seen == wanted:\n"
            "            os._exit(0)\n"
            "    time.sleep(0.05)\n"
            "print('Calc shows', seen)\n"
            "sys.stdout.flush()\n"
            "os._exit(1)\n";
        if (!RunPython("shows_typing.py", script, pipe))
            return ::testing::AssertionFailure() << "waited 60 s for Calc to show \"" << text
                                                 << "\" typed into row " << row << ", column " << column;
        return ::testing::AssertionSuccess();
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

// The user types into the cell a reading is due in, in the visible Calc
// window, and presses nothing; then a reading comes. What they typed stays
// theirs: by row, the reading goes into the cell below and the one below that
// is selected (which ends their entry, keeping it); with Stay it has nowhere
// else to go, and the page says it is not written while the entry goes on;
// once the user presses Enter (Calc then selects the cell below), the
// readings go on there.
TEST_F(LiveReadingsCalcTest, WhatTheUserTypesInTheDueCellStaysAndNoReadingIsLostInSilence) {
    if (!OfficeInstalled())
        GTEST_SKIP() << "LibreOffice Calc or python3-uno is not installed";
    testing_ui::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    ASSERT_TRUE(display.StartWindowManager()) << "openbox did not start"; // it gives Calc the keyboard
    testing_ui::XKeyboard keyboard;
    ASSERT_TRUE(keyboard.Ready()) << "no XTest on the test's X display";
    options.hidden = false;
    readings = {{"1.5 MM", "2.5 MM", "3.5 MM"}};
    auto server = std::make_shared<KeepingServer>(options);
    Run(server, [&](tools::livereadings::CExcelInterface& page, CPropertySheet&) {
        ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
        const auto calc = server->At(0);
        const auto active = [&] {
            auto cell = calc->ActiveCell();
            return cell ? CellReference(cell->Row().value_or(0), cell->Column().value_or(0)) : std::nullopt;
        };
        page.CheckDlgButton(IDC_CHECK_USE_EXISTING, 1);
        page.OnBnClickedIncrementByRow();
        page.OnBnClickedOk();
        ASSERT_TRUE(Idle(page, 1, *server));
        ASSERT_TRUE(calc->ActiveSheet()->Range("A3")->Select());

        Type(keyboard, "note");
        ASSERT_TRUE(ShowsTyping(3, 1, "note"));
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(testing_livereadings::Settled(page, emu, gauge));
        EXPECT_EQ(Value(*calc, "A3")->text, "note");
        EXPECT_EQ(Value(*calc, "A4")->text, "1.5");
        EXPECT_EQ(active().value_or(""), "A5");
        EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;

        page.OnBnClickedStay();
        page.OnBnClickedOk();
        ASSERT_TRUE(Idle(page, 1, *server));
        Type(keyboard, "more");
        ASSERT_TRUE(ShowsTyping(5, 1, "more"));
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(
            WaitFor("the page saying the reading is not written", [&] { return !boxes.Calls().empty(); }));
        EXPECT_EQ(boxes.Calls()[0].text,
                  "The readings due in cell A5 are not written while you are typing in that cell.");
        ASSERT_TRUE(testing_livereadings::Settled(page, emu, gauge));
        EXPECT_TRUE(ShowsTyping(5, 1, "more")) << "the entry under way was disturbed";
        keyboard.Type(Qt::Key_Return);
        ASSERT_TRUE(WaitFor("Calc taking the entry", [&] {
            const auto a5 = Value(*calc, "A5");
            return a5 && a5->text == "more";
        }));
        EXPECT_EQ(active().value_or(""), "A6");
        page.OnBnClickedGetThickness();
        ASSERT_TRUE(CellIs(page, calc, "A6", "3.5"));
        ASSERT_TRUE(testing_livereadings::Settled(page, emu, gauge));
        EXPECT_EQ(Value(*calc, "A5")->text, "more");
        EXPECT_EQ(Value(*calc, "A4")->text, "1.5");
        EXPECT_EQ(boxes.Calls().size(), 1u);
        EXPECT_TRUE(CloseEveryDocument());
    });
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
