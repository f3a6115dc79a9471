// The page while a gauge operation runs: paced repaints with a moving bar,
// input and the close box dropped, and the keys and the status line as the
// user meets them.
#include "TransferPageFixture.h"

#include <QCloseEvent>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <fstream>

#include "ui/UiThread.h"

namespace fs = std::filesystem;

namespace {

// Every packet takes 1 ms of the manual clock; the hook hears each one.
class OperationTest : public TransferPageTest {
  protected:
    OperationTest() {
        TimeFollowsTheGauge();
        onWait = [this] {
            if (onPacket)
                onPacket(++packets);
        };
    }

    gaugeemu::Gauge& GaugeWithLongFile(std::size_t bytes) {
        auto& gauge = AddGauge();
        gauge.Files().Put("/dev/datalog", "LONG.CSV", "2D", std::string(bytes, 'x'));
        gauge.Fault().packetDelayMs = 1;
        return gauge;
    }

    void ListAndSelectLong() {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        ClickByName(transfer::IDC_LIST_GAUGE_FILES, "LONG.CSV");
        packets = 0;
    }

    QWidget* Sheet() const { return testing_ui::FindWindow("Transfer test"); }

    std::function<void(int packet)> onPacket;
    int packets = 0;
};

// Counts the paint events of a widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The rows of an image that hold dark (text) pixels, as bands of rows.
std::vector<std::pair<int, int>> TextBands(const QImage& image) {
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.width() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 100;
        if (!dark)
            continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.push_back({y, y});
    }
    return bands;
}

} // namespace

TEST_F(OperationTest, ProgressIsRepaintedEveryFiftyMillisecondsAndMoves) {
    GaugeWithLongFile(64 * 1000); // 1000 packets, 1 s of the clock
    Run([&] {
        ListAndSelectLong();
        auto* bar = qobject_cast<QProgressBar*>(Control(transfer::IDC_PROGRESS_TRANSFER));
        PaintCounter counter(bar);
        std::vector<int> shown;
        onPacket = [&](int packet) {
            if (packet % 100 == 0)
                shown.push_back(bar->value());
        };
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        onPacket = nullptr;
        EXPECT_EQ(HostFile("LONG.CSV")->size(), 64u * 1000);
        // About twenty paced repaints for one second, not one per packet.
        EXPECT_GT(counter.paints, 5);
        EXPECT_LE(counter.paints, 1000 / 50 + 5);
        // The bar moves while the file comes, up to its cap.
        ASSERT_GE(shown.size(), 5u);
        EXPECT_GT(shown[1], shown[0]);
        EXPECT_GT(shown[3], shown[1]);
        EXPECT_EQ(Progress(), 0);
    });
}

TEST_F(OperationTest, PictureDuringALongDownloadShowsTheStatusAndTheBar) {
    GaugeWithLongFile(64 * 3000).Files().Put("/dev/datalog", "FIRST.CSV", "2D",
                                             "Filename,Type,\nFIRST,2D,\n");
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        ClickByName(transfer::IDC_LIST_GAUGE_FILES, "FIRST.CSV");
        ClickByName(transfer::IDC_LIST_GAUGE_FILES, "LONG.CSV", true);
        // Midway through the second file, the first one's status still shows.
        int intoSecond = 0;
        bool saved = false;
        onPacket = [&](int) {
            if (Status() == "File transfer complete. File FIRST.CSV saved" && ++intoSecond == 1200)
                saved = testing_ui::SaveScreenshot(Sheet(), "transfer-during-download.png");
        };
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        onPacket = nullptr;
        EXPECT_TRUE(saved);
        EXPECT_EQ(Status(), "File transfer complete. File LONG.CSV saved");
    });
    const QImage picture(QString(QUORIX_SCREENSHOT_DIR) + "/transfer-during-download.png");
    EXPECT_FALSE(picture.isNull());
}

TEST_F(OperationTest, InputAndTheCloseBoxAreDroppedUntilTheOperationEnds) {
    GaugeWithLongFile(64 * 500);
    Run([&] {
        ListAndSelectLong();
        QWidget* sheet = Sheet();
        QWidget* pick = Control(transfer::IDC_BTN_HOST_DIR);
        onPacket = [&](int packet) {
            if (packet != 100)
                return;
            // Queued as the window system would: a click on "Select Directory",
            // Escape and the close box.
            testing_ui::PostClick(pick);
            QCoreApplication::postEvent(sheet,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(sheet, new QCloseEvent);
        };
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        onPacket = nullptr;
        ui::ProcessPendingEvents();
        EXPECT_TRUE(HostFile("LONG.CSV"));
        EXPECT_TRUE(picker.Calls().empty()); // the click went nowhere
        EXPECT_TRUE(sheet->isVisible());     // neither Escape nor the close box ended it
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Once it is over the window takes input again.
        QTest::mouseClick(pick, Qt::LeftButton);
        EXPECT_EQ(picker.Calls().size(), 1u);
    });
}

TEST_F(TransferPageTest, EnterInTheHostEditListsTheFolderAndKeepsTheWindowOpen) {
    const std::string other = root + "/other";
    fs::create_directory(other);
    std::ofstream(other + "/NEW.CSV") << "x";
    Run([&] {
        auto* edit = static_cast<QLineEdit*>(Control(transfer::IDC_EDIT_HOST_DIR));
        edit->setFocus();
        edit->setText(QString::fromStdString(other));
        QTest::keyClick(edit, Qt::Key_Return);
        ui::ProcessPendingEvents();
        EXPECT_EQ(page->m_strHostFolder, other);
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{"NEW.CSV"});
        EXPECT_TRUE(testing_ui::FindWindow("Transfer test"));
        EXPECT_TRUE(page->IsWindow());
    });
}

TEST_F(TransferPageTest, TheNoGaugeMessageIsWhollyVisibleInTheStatusLine) {
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR); // no gauge: the open-failure text becomes the status
        ASSERT_EQ(Status(), kOpenFailure);
        auto* status = qobject_cast<QPlainTextEdit*>(Control(transfer::IDC_STATIC_STATUS_LINE));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->verticalScrollBar()->maximum(), 0); // nothing below the last line
        const QImage picture = status->viewport()->grab().toImage();
        const auto bands = TextBands(picture);
        // Its first line, and the third line wrapped in two.
        ASSERT_GE(bands.size(), 3u);
        EXPECT_LT(bands.back().second, picture.height() - 1); // the last line is not cut
        ASSERT_TRUE(
            testing_ui::SaveScreenshot(testing_ui::FindWindow("Transfer test"), "transfer-no-gauge.png"));
    });
}

TEST_F(TransferPageTest, AFileTheDesktopCannotOpenIsReported) {
    WriteHostFile("X.CSV", "x");
    shellFails = true;
    Run([&] {
        DoubleClickRow(transfer::IDC_LIST_HOST_FILES, 0);
        ui::ProcessPendingEvents();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error opening file - " + host + "/X.CSV"});
    });
}

TEST_F(TransferPageTest, AfterATransferTheFocusIsOnItsListAndEnterStartsNothing) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "ABC.CSV", "2D", "Filename,Type,File Version,\nABC,2D,29,\n");
    WriteHostFile("T2.CSV", "Filename,Type,File Version,\r\nT2,2D,29,\r\nA,1.000,\r\n");
    WriteHostFile("SCREEN.BMP", "the picture kept");
    app.m_nWaitAfterSendingFileWriteCommand = 0;
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        const struct {
            const char* what;
            int button;
            int list; // where the transferred files came from
            std::function<void()> choose;
        } transfers[] = {
            {"download", transfer::IDC_BTN_FILE_FROM_GUAGE, transfer::IDC_LIST_GAUGE_FILES,
             [&] { ClickByName(transfer::IDC_LIST_GAUGE_FILES, "ABC.CSV"); }},
            {"upload", transfer::IDC_BTN_FILE_TO_GUAGE, transfer::IDC_LIST_HOST_FILES,
             [&] { ClickByName(transfer::IDC_LIST_HOST_FILES, "T2.CSV"); }},
            {"screen capture", transfer::IDC_BTN_SCREENCAPTURE, transfer::IDC_LIST_GAUGE_FILES,
             [&] { boxes.Answer(IDNO); }},
        };
        for (const auto& t : transfers) {
            t.choose();
            Control(t.button)->setFocus();
            const std::size_t before = Commands().size();
            QTest::keyClick(Control(t.button), Qt::Key_Space);
            EXPECT_GT(Commands().size(), before) << t.what;
            EXPECT_EQ(QApplication::focusWidget(), List(t.list)) << t.what;
            // A second Enter, meant for the finished transfer, starts nothing.
            const std::size_t after = Commands().size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ui::ProcessPendingEvents();
            EXPECT_EQ(Commands().size(), after) << t.what;
        }
        EXPECT_EQ(HostFile("SCREEN.BMP"), "the picture kept");
        EXPECT_TRUE(testing_ui::FindWindow("Transfer test"));
    });
}
