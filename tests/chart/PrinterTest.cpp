#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "QtTestSupport.h"
#include "chart/Printer.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "testsupport/ScriptedPrintDialogs.h"

namespace {

QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return image;
}

// Width and height of the first page of a PDF file, from its media box.
QSizeF PageSize(const std::string& pdf) {
    QFile file(QString::fromStdString(pdf));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpressionMatch box =
        QRegularExpression(R"(/MediaBox\s*\[\s*[\d.]+\s+[\d.]+\s+([\d.]+)\s+([\d.]+))")
            .match(QString::fromLatin1(file.readAll()));
    return box.hasMatch() ? QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble()) : QSizeF();
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files written by this process stop at that many bytes while it lives, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails, the process lives
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(Printer, PrintsAPictureLandscapeWhenWiderThanTallAndKeepsItsShape) {
    const std::string folder = testing_ui::MakeTempFolder("printer-shape");
    platform::ScriptedMessageBoxes boxes;
    chart::ScriptedPrintDialogs dialogs;
    dialogs.AnswerPdf(folder + "/wide.pdf");
    dialogs.AnswerPdf(folder + "/tall.pdf");
    EXPECT_TRUE(chart::PrintImage("Wide", Picture(1120, 504)));
    EXPECT_TRUE(chart::PrintImage("Tall", Picture(300, 500)));
    EXPECT_EQ(dialogs.Calls(), (std::vector<std::string>{"Wide", "Tall"}));
    const QSizeF wide = PageSize(folder + "/wide.pdf"), tall = PageSize(folder + "/tall.pdf");
    EXPECT_GT(wide.width(), wide.height());
    EXPECT_LT(tall.width(), tall.height());
    EXPECT_TRUE(boxes.Texts().empty());
    std::filesystem::remove_all(folder);
}

TEST(Printer, AFailedPrintNamesTheFileAndWhy) {
    const std::string folder = testing_ui::MakeTempFolder("printer-failure");
    platform::ScriptedMessageBoxes boxes;
    chart::ScriptedPrintDialogs dialogs;
    const QImage picture = Picture(800, 500);

    // Cancelled: nothing printed, nothing said.
    dialogs.AnswerCancel();
    EXPECT_FALSE(chart::PrintImage("Cancelled", picture));
    EXPECT_TRUE(boxes.Texts().empty());

    struct Case {
        const char* what;
        std::string pdf;
        std::string why;
        rlim_t sizeLimit = 0; // 0: none
    };
    // A full disk leaves no cut file under the chosen name, neither a new one
    // nor in place of an earlier file, which stays whole.
    { std::ofstream(folder + "/earlier.pdf") << "an earlier print"; }
    const std::string cut = "the file did not come out whole (is the disk full?)";
    const std::vector<Case> cases = {
        {"a folder that is not there", folder + "/no such folder/out.pdf", "its folder does not exist"},
        {"a full disk", folder + "/cut short.pdf", cut, 4096},
        {"a full disk under an earlier file's name", folder + "/earlier.pdf", cut, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        dialogs.AnswerPdf(c.pdf);
        std::optional<FileSizeLimit> full;
        if (c.sizeLimit > 0)
            full.emplace(c.sizeLimit);
        EXPECT_FALSE(chart::PrintImage("Failing", picture));
        full.reset();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Printing failed - " + c.pdf + ": " + c.why});
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/cut short.pdf"));
    EXPECT_TRUE(FileText(folder + "/earlier.pdf") == "an earlier print") << "the earlier file was not kept";

    // The next print after a failure prints, over the earlier file too; no
    // file of the prints is left beside theirs.
    boxes.Clear();
    dialogs.AnswerPdf(folder + "/after.pdf");
    dialogs.AnswerPdf(folder + "/earlier.pdf");
    EXPECT_TRUE(chart::PrintImage("After", picture));
    EXPECT_TRUE(chart::PrintImage("Again", picture));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_GT(PageSize(folder + "/earlier.pdf").width(), 0);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"after.pdf", "earlier.pdf"}));

    // The box says what the root's texts say, in the language it looks up.
    chart::SetPrintTexts([](chart::PrintText text) {
        return text == chart::PrintText::Failed     ? std::string("Druck fehlgeschlagen")
               : text == chart::PrintText::NoFolder ? std::string("Ordner fehlt")
                                                    : std::string();
    });
    dialogs.AnswerPdf(folder + "/gone/out.pdf");
    EXPECT_FALSE(chart::PrintImage("Failing", picture));
    chart::SetPrintTexts({});
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Druck fehlgeschlagen - " + folder + "/gone/out.pdf: Ordner fehlt"});
    std::filesystem::remove_all(folder);
}

// Whether anything opened the FIFO for writing: a reader waits for a writer
// on a thread of its own and takes what comes. At the end it is let go by a
// writer of its own, which does not count.
class FifoWatch {
  public:
    explicit FifoWatch(std::string path) : path_(std::move(path)) {
        reader_ = std::thread([this] {
            const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            if (!letGo_)
                opened_ = true;
            char buffer[4096];
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            ::close(fd);
            done_ = true;
        });
    }
    ~FifoWatch() {
        letGo_ = true;
        // The reader may not have reached its open yet: a writer's open fails until it has.
        while (!done_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        reader_.join();
    }
    bool Opened() const { return opened_; }

  private:
    std::string path_;
    std::atomic<bool> letGo_{false}, opened_{false}, done_{false};
    std::thread reader_;
};

// Prints the picture through Qt's own print dialog, the name typed into its
// file name and Print clicked; a dialog still open after the click (the
// print's rule refused the name) is cancelled. Qt's own boxes are closed by
// a timer of their own (a timer does not fire again while its handler, the
// click, runs) and must not come.
bool PrintInQtsDialog(const std::string& name, const QImage& picture) {
    std::vector<std::string> qtBoxes;
    QTimer boxCloser;
    QObject::connect(&boxCloser, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            qtBoxes.push_back(box->text().toStdString());
            box->reject();
        }
    });
    boxCloser.start(10);
    bool clicked = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || clicked)
            return;
        clicked = true;
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(fileName && buttons) << "no file name or buttons in Qt's print dialog";
        ASSERT_TRUE(fileName->isEnabled()) << "Qt's print dialog offers no print into a file";
        fileName->setText(QString::fromStdString(name));
        buttons->button(QDialogButtonBox::Ok)->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    driver.start(10);
    const bool printed = chart::PrintImage("Chosen", picture);
    EXPECT_TRUE(clicked) << "Qt's print dialog was never shown";
    EXPECT_EQ(qtBoxes, std::vector<std::string>{}) << "Qt's dialog asked of its own";
    return printed;
}

// A name that is no file's is refused before anything opens it, whether the
// script answers the dialog or the user clicks Print in Qt's own: neither a
// FIFO (which would hold the window until a reader comes), nor a folder or a
// device is printed into, and Qt's dialog asks nothing of its own.
TEST(Printer, ANameThatIsNoFilesIsRefusedBeforeAnythingOpensIt) {
    const std::string folder = testing_ui::MakeTempFolder("printer refusal");
    const std::string fifo = folder + "/a fifo.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder + "/a folder.pdf");
    platform::ScriptedMessageBoxes boxes;
    const QImage picture = Picture(800, 500);

    // Without the root's rule the platform's refuses them without a word.
    {
        chart::ScriptedPrintDialogs dialogs;
        for (const std::string& name : {fifo, folder + "/a folder.pdf", std::string("/dev/full")}) {
            SCOPED_TRACE(name);
            FifoWatch watch(fifo);
            dialogs.AnswerPdf(name);
            EXPECT_FALSE(chart::PrintImage("Refused", picture));
            EXPECT_FALSE(watch.Opened());
        }
        EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/a folder.pdf"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

    // Qt's dialog asks the root's rule when Print is clicked: refused, the
    // dialog stays open (and is cancelled here); allowed, it prints there.
    std::vector<std::string> asked;
    bool allow = false;
    chart::SetPrintTargetCheck([&](const std::string& path) {
        asked.push_back(path);
        return allow;
    });
    chart::QtPrintDialogs qtDialogs;
    chart::SetPrintDialogService(&qtDialogs);
    {
        FifoWatch watch(fifo);
        EXPECT_FALSE(PrintInQtsDialog(fifo, picture));
        EXPECT_FALSE(watch.Opened()) << "the FIFO was opened";
    }
    allow = true;
    { std::ofstream(folder + "/chosen.pdf") << "an earlier print"; }
    EXPECT_TRUE(PrintInQtsDialog(folder + "/chosen.pdf", picture));
    EXPECT_GT(PageSize(folder + "/chosen.pdf").width(), 0);
    EXPECT_EQ(asked, (std::vector<std::string>{fifo, folder + "/chosen.pdf"}));
    EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
    chart::SetPrintDialogService(nullptr);
    chart::SetPrintTargetCheck({});
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    std::filesystem::remove_all(folder);
}

// Sets an environment variable for the scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A relative name typed into Qt's dialog prints below the home folder, as
// Qt's dialog takes it, whatever the current directory (which the pages
// change): the print's rule is asked about that very file, so a FIFO or a
// folder there is refused though the current directory has nothing of that
// name.
TEST(Printer, ARelativeNameTypedIntoQtsDialogPrintsBelowTheHomeFolder) {
    const std::string home = testing_ui::MakeTempFolder("printer home");
    const std::string current = testing_ui::MakeTempFolder("printer current");
    const ScopedEnv homeEnv("HOME", home);
    const std::string startFolder = std::filesystem::current_path().string();
    std::filesystem::current_path(current);
    ASSERT_EQ(::mkfifo((home + "/a fifo.pdf").c_str(), 0600), 0);
    std::filesystem::create_directories(home + "/a folder.pdf");
    std::filesystem::create_directories(home + "/sub");
    std::vector<std::string> asked;
    chart::SetPrintTargetCheck([&](const std::string& path) {
        asked.push_back(path);
        return platform::CheckWriteTarget(path, true) != platform::WriteTarget::Refuse;
    });
    chart::QtPrintDialogs qtDialogs;
    chart::SetPrintDialogService(&qtDialogs);
    platform::ScriptedMessageBoxes boxes;
    const QImage picture = Picture(800, 500);

    EXPECT_FALSE(PrintInQtsDialog("a fifo.pdf", picture));
    EXPECT_FALSE(PrintInQtsDialog("a folder.pdf", picture));
    EXPECT_TRUE(PrintInQtsDialog("sub/printed.pdf", picture));
    chart::SetPrintDialogService(nullptr);
    chart::SetPrintTargetCheck({});
    std::filesystem::current_path(startFolder);

    EXPECT_EQ(asked, (std::vector<std::string>{home + "/a fifo.pdf", home + "/a folder.pdf",
                                               home + "/sub/printed.pdf"}));
    EXPECT_TRUE(std::filesystem::is_fifo(home + "/a fifo.pdf"));
    EXPECT_TRUE(std::filesystem::is_directory(home + "/a folder.pdf"));
    EXPECT_GT(PageSize(home + "/sub/printed.pdf").width(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(current)) << "printed into the current directory";
    EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(current);
}

} // namespace
