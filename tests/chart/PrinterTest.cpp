#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "QtTestSupport.h"
#include "chart/Printer.h"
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

TEST(Printer, APrintThatDidNotComeOutWholeSaysPrintingFailed) {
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
        rlim_t sizeLimit = 0; // 0: none
    };
    // A full disk leaves no cut file under the chosen name, neither a new one
    // nor in place of an earlier file, which stays whole.
    { std::ofstream(folder + "/earlier.pdf") << "an earlier print"; }
    const std::vector<Case> cases = {
        {"a folder that is not there", folder + "/no such folder/out.pdf"},
        {"a device that keeps nothing", "/dev/full"},
        {"a full disk", folder + "/cut short.pdf", 4096},
        {"a full disk under an earlier file's name", folder + "/earlier.pdf", 4096},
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
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Printing failed"});
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/cut short.pdf"));
    EXPECT_TRUE(FileText(folder + "/earlier.pdf") == "an earlier print") << "the earlier file was not kept";
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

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

    // The box says what the root's text says, in the language it looks up.
    chart::SetPrintFailureText([] { return std::string("Druck fehlgeschlagen"); });
    dialogs.AnswerPdf("/dev/full");
    EXPECT_FALSE(chart::PrintImage("Failing", picture));
    chart::SetPrintFailureText({});
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Druck fehlgeschlagen"});
    std::filesystem::remove_all(folder);
}

} // namespace
