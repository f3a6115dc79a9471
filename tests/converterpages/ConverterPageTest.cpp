// The File Converter page: its texts and file dialog, conversions of the
// converter's own fixture files with the real Zentas_DL_File_Converter in
// both modes, the ways a run fails (with the console stub in its place), the
// bar repainted at each step of a run, and a picture after a conversion.
#include "tools/zentasconverter/FileConverter.h"

#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "PageFixture.h"
#include "StubSupport.h"
#include "core/TextFile.h"
#include "ui/FileDialogWindow.h"
#include "ui/QtServices.h"
#include "ui/Text.h"

namespace {

// Each test starts with the real converter installed as "Zentas_DL_File_Converter"; tests that
// need a scripted child install the console stub under the same name instead.
class FileConverterPageTest : public PageFixture<tools::zentasconverter::CFileConverter> {
  protected:
    using P = tools::zentasconverter::CFileConverter;

    FileConverterPageTest() { Install("Zentas_DL_File_Converter", QUORIX_CONVERTER_PROGRAM); }

    // A copy of a fixture of the converter's tests in the data folder.
    std::string Fixture(const std::string& name, const std::string& as = "") {
        // The optional name lets a copy take another base name, such as "A.zen", which the
        // converter's output name then follows; overwriting lets the same target be copied again.
        const std::string path = root + "/data/" + (as.empty() ? name : as);
        std::filesystem::copy_file(std::string(QUORIX_CONVERTER_FIXTURES) + "/" + name, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    void Select(const std::string& path) {
        files.Answer({path});
        Press(P::IDC_BTN_BROWSE);
    }
    // An absent file reads as "<missing>", so a comparison with a golden file fails with a
    // readable value.
    static std::string Read(const std::string& path) { return textfile::ReadAll(path).value_or("<missing>"); }
};

TEST_F(FileConverterPageTest, TheTextsAndTheStateBeforeAFileIsChosen) {
    Run([&] {
        EXPECT_EQ(page->GetTitle(), "File Converter");
        EXPECT_EQ(Text(P::IDC_STATIC_NATIVE_FILE),
                  "&Select a native datalogger binary file (*.ZEN) to convert to ASCII (*.CSV) format");
        EXPECT_EQ(Text(P::IDC_BTN_BROWSE), "&Browse");
        EXPECT_EQ(Text(P::IDC_STATIC_OUTPUT_FORMAT), "Output &Format");
        EXPECT_EQ(Text(P::IDC_RADIO_DETAILED), "&Detailed");
        EXPECT_EQ(Text(P::IDC_RADIO_GRID), "&Grid");
        EXPECT_EQ(Text(P::IDC_BTN_CONVERT_FILE), "&Convert");
        EXPECT_EQ(Text(P::IDC_STATIC_FILE_CONVERT_PROGRESS), "Progress:");
        EXPECT_EQ(Text(P::IDC_STATIC_FILE_CONVERT_STATUS), "Status:");
        EXPECT_EQ(Status(), "");
        EXPECT_FALSE(Enabled(P::IDC_BTN_CONVERT_FILE));
        EXPECT_FALSE(Enabled(P::IDC_EDIT_FILE));
        EXPECT_TRUE(page->IsDlgButtonChecked(P::IDC_RADIO_DETAILED));
        EXPECT_EQ(Bar()->maximum(), 100);
        EXPECT_EQ(Bar()->value(), 0);
    });
}

TEST_F(FileConverterPageTest, TheFileDialogOpensInTheHostFolderAndCancellingForgetsTheChoice) {
    // The host folder setting decides where the dialog opens; the second Run below clears it to
    // show the fallback.
    app.m_strHostDirPath = root + "/host";
    Run([&] {
        Select(root + "/data/A.zen");
        const platform::FileDialogCall call = files.Calls().at(0);
        EXPECT_TRUE(call.open);
        EXPECT_EQ(call.caption, "Select a File for Download");
        EXPECT_EQ(call.filter, "ZEN Files (*.zen)|*.zen||");
        EXPECT_EQ(call.initialFolder, root + "/host");
        EXPECT_EQ(call.defaultExt, "");
        EXPECT_EQ(call.fileName, "");
        EXPECT_EQ(static_cast<QLineEdit*>(Control(P::IDC_EDIT_FILE))->text().toStdString(),
                  root + "/data/A.zen");
        EXPECT_TRUE(Enabled(P::IDC_BTN_CONVERT_FILE));
        // Cancelling a later dialog does not keep the earlier choice: the stored file, the field
        // and the Convert button all return to their empty state.
        files.AnswerCancel();
        Press(P::IDC_BTN_BROWSE);
        EXPECT_EQ(page->m_strFile, "");
        EXPECT_EQ(Text(P::IDC_EDIT_FILE), "");
        EXPECT_FALSE(Enabled(P::IDC_BTN_CONVERT_FILE));
    });
    // With no host folder the dialog falls back to the data folder under the current directory.
    app.m_strHostDirPath.Empty();
    Run([&] {
        files.AnswerCancel();
        Press(P::IDC_BTN_BROWSE);
        EXPECT_EQ(files.Calls().back().initialFolder, platform::CurrentDirectory() + "/data");
    });
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileConverterPageTest, TheConverterWritesTheFixturesInBothModes) {
    // Fixture names use hyphens and golden names underscores: corrosion-linear-waves in grid mode
    // writes data/corrosion-linear-waves_grid_output.csv, compared with
    // corrosion_linear_waves_grid.csv in the golden folder.
    const std::pair<const char*, const char*> fixtures[] = {
        {"corrosion-linear-waves", "corrosion_linear_waves"},
        {"flaw-linear-waves", "flaw_linear_waves"},
        {"precision-manual-waves", "precision_manual_waves"},
    };
    Run([&] {
        for (const auto& [fixture, golden] : fixtures) {
            const std::string input = Fixture(std::string(fixture) + ".zen");
            Select(input);
            for (const auto& [radio, mode] :
                 {std::pair{P::IDC_RADIO_DETAILED, "detailed"}, std::pair{P::IDC_RADIO_GRID, "grid"}}) {
                // The radio sets the mode for the next Convert; the same selected file is
                // converted once per mode.
                static_cast<QRadioButton*>(Control(radio))->click();
                Press(P::IDC_BTN_CONVERT_FILE);
                // Right after the press the run is still going: the page reports Converting, locks
                // Browse, Convert and the mode buttons, and sets an override cursor, all undone
                // once the run ends.
                EXPECT_TRUE(page->Converting());
                EXPECT_FALSE(Enabled(P::IDC_BTN_BROWSE));
                EXPECT_FALSE(Enabled(P::IDC_BTN_CONVERT_FILE));
                EXPECT_FALSE(Enabled(P::IDC_RADIO_GRID));
                EXPECT_NE(QApplication::overrideCursor(), nullptr);
                ASSERT_TRUE(FinishRun()) << fixture << " " << mode;
                EXPECT_EQ(Status(), Completed()) << fixture << " " << mode;
                EXPECT_EQ(Bar()->value(), 100);
                const std::string output = root + "/data/" + fixture + "_" + mode + "_output.csv";
                EXPECT_EQ(Read(output),
                          Read(std::string(QUORIX_CONVERTER_GOLDEN) + "/" + golden + "_" + mode + ".csv"))
                    << output;
                EXPECT_TRUE(Enabled(P::IDC_BTN_BROWSE));
                EXPECT_TRUE(Enabled(P::IDC_BTN_CONVERT_FILE));
                EXPECT_TRUE(Enabled(P::IDC_RADIO_DETAILED));
                EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            }
        }
    });
    EXPECT_TRUE(boxes.Calls().empty());
}

// The page reads the test's clock, so its rest is counted exactly: at 999 ms and three more timer
// passes it still counts as converting, and one more millisecond, reaching 1000, lets it stop.
TEST_F(FileConverterPageTest, TheButtonsRestForTheSecondAfterTheRun) {
    StubScript script("STATUS: Export done.\\n", "exit:0");
    Install("Zentas_DL_File_Converter", QUORIX_CONSOLE_STUB);
    Run([&] {
        Select(root + "/data/A.zen");
        Press(P::IDC_BTN_CONVERT_FILE);
        // Completed shows in the status before the rest ends, so this waits on the status alone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Status() == Completed(); }, 60000));
        clock.Advance(std::chrono::milliseconds(999));
        // Three more clock reads prove the page's timer ran at 999 ms without ending the rest.
        const int reads = clock.Reads();
        ASSERT_TRUE(QTest::qWaitFor([&] { return clock.Reads() >= reads + 3; }, 30000))
            << "the page's timer did not pass three times";
        EXPECT_TRUE(page->Converting());
        EXPECT_FALSE(Enabled(P::IDC_BTN_CONVERT_FILE));
        clock.Advance(std::chrono::milliseconds(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Converting(); }, 30000))
            << "the page still rests after its second";
        EXPECT_TRUE(Enabled(P::IDC_BTN_CONVERT_FILE));
    });
}

TEST_F(FileConverterPageTest, RunsThatFailEndAsFailed) {
    // An ERROR line fails the run, adds its text under the failed status and leaves the bar at 0;
    // a later done line wins back Completed and 100; a kill after done fails yet leaves the bar at
    // 100; three lines in one chunk still complete.
    struct Case {
        const char* name;
        const char* output;
        const char* end;
        std::string status;
        int bar;
    } cases[] = {
        {"an error", "STATUS: Opening Datalogger Session...\\n|ERROR: Operation failed!\\n", "exit:1",
         Failed() + "\nERROR: Operation failed!", 0},
        {"killed by a signal", "STATUS: Opening Datalogger Session...\\n|STATUS: Export done.\\n", "signal:9",
         Failed(), 100},
        {"nothing printed", "", "exit:0", Failed(), 0},
        {"done, then an error", "STATUS: Export done.\\n|ERROR: Output file close failed!\\n", "exit:0",
         Failed() + "\nERROR: Output file close failed!", 0},
        {"an error, then done", "ERROR: Operation failed!\\n|STATUS: Export done.\\n", "exit:0", Completed(),
         100},
        {"one chunk at the end",
         "STATUS: Opening Datalogger Session...\\nSTATUS: Exporting Data Logger File...\\nSTATUS: Export "
         "done.\\n",
         "exit:0", Completed(), 100},
    };
    // The stub is installed and the file selected once; each case only sets a new script before
    // pressing Convert again.
    Install("Zentas_DL_File_Converter", QUORIX_CONSOLE_STUB);
    Run([&] {
        Select(root + "/data/A.zen");
        for (const Case& c : cases) {
            StubScript script(c.output, c.end);
            Press(P::IDC_BTN_CONVERT_FILE);
            ASSERT_TRUE(FinishRun()) << c.name;
            EXPECT_EQ(Status(), c.status) << c.name;
            EXPECT_EQ(Bar()->value(), c.bar) << c.name;
        }
    });
    EXPECT_TRUE(boxes.Calls().empty());
}

// manual-flaw.zen is a file the real converter cannot export: its ERROR line appears under the
// failed status and the bar ends at 0.
TEST_F(FileConverterPageTest, TheRealConverterFailsOnAFileItCannotExport) {
    Run([&] {
        Select(Fixture("manual-flaw.zen"));
        Press(P::IDC_BTN_CONVERT_FILE);
        ASSERT_TRUE(FinishRun());
        EXPECT_EQ(Status(), Failed() + "\nERROR: Operation failed!");
        EXPECT_EQ(Bar()->value(), 0);
    });
}

// The converter refused its output (a write-protected file at its name):
// the failure says why, in the converter's own line; the file stays.
TEST_F(FileConverterPageTest, AFailureShowsTheConvertersReason) {
    const std::string output = root + "/data/A_detailed_output.csv";
    ASSERT_TRUE(textfile::WriteFileAtomic(output, "earlier"));
    // Read-only for its owner, the earlier file cannot be opened for writing, so the converter
    // fails at its output and reports "fopen failed".
    std::filesystem::permissions(output, std::filesystem::perms::owner_read);
    Run([&] {
        // Copied as "A.zen", the fixture's output name becomes A_detailed_output.csv, the
        // read-only file above.
        Select(Fixture("linear-corrosion.zen", "A.zen"));
        Press(P::IDC_BTN_CONVERT_FILE);
        ASSERT_TRUE(FinishRun());
        EXPECT_EQ(Status(), Failed() + "\nERROR: fopen failed.");
        EXPECT_EQ(Bar()->value(), 0);
    });
    EXPECT_EQ(Read(output), "earlier");
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileConverterPageTest, AMissingConverterFailsWithoutABox) {
    std::filesystem::remove(root + "/Zentas_DL_File_Converter");
    Run([&] {
        Select(Fixture("linear-corrosion.zen"));
        Press(P::IDC_BTN_CONVERT_FILE);
        // The status is checked before FinishRun: a start that cannot find the program fails
        // within the press itself.
        EXPECT_EQ(Status(), Failed());
        ASSERT_TRUE(FinishRun());
        EXPECT_TRUE(Enabled(P::IDC_BTN_CONVERT_FILE));
    });
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileConverterPageTest, AConverterBesideTheProgramServesWhenTheSettingsFolderHasNone) {
    // Only the copy under root is removed; the page then uses the link to the real program in the
    // folder named by m_strProgramFolder, and the output still lands beside the input.
    std::filesystem::remove(root + "/Zentas_DL_File_Converter");
    const std::string programFolder = root + "/program";
    std::filesystem::create_directories(programFolder);
    std::filesystem::create_symlink(QUORIX_CONVERTER_PROGRAM, programFolder + "/Zentas_DL_File_Converter");
    app.m_strProgramFolder = programFolder;
    Run([&] {
        Select(Fixture("linear-corrosion.zen"));
        Press(P::IDC_BTN_CONVERT_FILE);
        ASSERT_TRUE(FinishRun());
        EXPECT_EQ(Status(), Completed());
    });
    EXPECT_TRUE(std::filesystem::exists(root + "/data/linear-corrosion_detailed_output.csv"));
}

TEST_F(FileConverterPageTest, APathWithBlanksAndShellCharactersIsOneArgument) {
    // The name mixes blanks, quotes, a pipe, a glob and command substitutions; if it ever passed
    // through a shell, touch would leave a file named pwned, which the final checks look for in
    // the data folder and the current directory.
    const std::string name = "my data; $(touch pwned) `touch pwned` 'q' \"d\" & | *";
    Run([&] {
        const std::string input = Fixture("linear-corrosion.zen", name + ".zen");
        Select(input);
        static_cast<QRadioButton*>(Control(P::IDC_RADIO_GRID))->click();
        Press(P::IDC_BTN_CONVERT_FILE);
        ASSERT_TRUE(FinishRun());
        EXPECT_EQ(Status(), Completed());
        EXPECT_TRUE(std::filesystem::exists(root + "/data/" + name + "_grid_output.csv"));

        // The same path as the stub sees it.
        Install("Zentas_DL_File_Converter", QUORIX_CONSOLE_STUB);
        // Convert is pressed again without a new selection, so the same path and grid mode carry
        // over; the stub records them as the path followed by "g" and "a".
        StubScript script("STATUS: Export done.\\n", "exit:0", record);
        Press(P::IDC_BTN_CONVERT_FILE);
        ASSERT_TRUE(FinishRun());
        const auto lines = RecordLines(record);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
                  (std::vector<std::string>{input, "g", "a", "stdin at end"}));
    });
    EXPECT_FALSE(std::filesystem::exists(root + "/data/pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// A file named in an older locale (Latin-1, no UTF-8) in a folder named so
// too: the real file dialog lists it, and the converter takes its bytes as
// they are, writing its output beside it.
TEST_F(FileConverterPageTest, AFileWhoseNameIsNotUtf8IsChosenAndConvertedUnderItsBytes) {
    const std::string folder = root + "/D\xf6kumente";
    // The literal is split because a hex escape takes every hex digit after it, and "\xfcf" would
    // swallow the f.
    const std::string name = "Pr\xfc"
                             "fung";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(std::string(QUORIX_CONVERTER_FIXTURES) + "/corrosion-linear-waves.zen",
                               folder + "/" + name + ".zen");
    app.m_strHostDirPath = folder;
    // The real Qt dialogs replace the recording service, so the listing comes from the file
    // system; the recording service is put back after Run.
    ui::QtFileDialogs dialogs;
    platform::SetFileDialogService(&dialogs);
    Run([&] {
        std::vector<std::string> listed;
        // A zero-delay single shot runs inside the modal dialog's event loop, since the Browse
        // press does not return until that dialog closes.
        QTimer::singleShot(0, [&] {
            ui::FileDialogWindow* dialog = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        return (dialog =
                                    dynamic_cast<ui::FileDialogWindow*>(QApplication::activeModalWidget()));
                    },
                    30000)) {
                // Closing any other modal window lets the press return, so the test fails instead
                // of hanging.
                ADD_FAILURE() << "no file dialog on screen";
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            auto* list = dialog->findChild<QTreeWidget*>("fileList");
            // FromQt turns each listed name back into bytes, so the comparison is with the raw
            // name.
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                listed.push_back(ui::FromQt(list->topLevelItem(row)->text(0)));
            list->setCurrentItem(list->topLevelItem(0));
            dialog->accept();
        });
        Press(P::IDC_BTN_BROWSE);
        EXPECT_EQ(listed, std::vector<std::string>{name + ".zen"});
        EXPECT_EQ(page->m_strFile, folder + "/" + name + ".zen");
        Press(P::IDC_BTN_CONVERT_FILE);
        ASSERT_TRUE(FinishRun());
        EXPECT_EQ(Status(), Completed());
    });
    platform::SetFileDialogService(&files);
    EXPECT_EQ(Read(folder + "/" + name + "_detailed_output.csv"),
              Read(std::string(QUORIX_CONVERTER_GOLDEN) + "/corrosion_linear_waves_detailed.csv"));
}

// Run returns with the stub still hanging; afterwards its recorded process id no longer exists and
// the override cursor is cleared, so ending the page both ended and reaped the child.
TEST_F(FileConverterPageTest, ClosingThePageEndsARunningConverter) {
    Install("Zentas_DL_File_Converter", QUORIX_CONSOLE_STUB);
    StubScript script("STATUS: Opening Datalogger Session...\\n", "hang", record);
    Run([&] {
        Select(root + "/data/A.zen");
        Press(P::IDC_BTN_CONVERT_FILE);
        // The first status, "Opening Datalogger Session", moves the bar to 25, which shows the
        // child is running and its output has been read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Bar()->value() == 25; }, 60000));
    });
    const pid_t pid = std::stoi(RecordLines(record).at(0));
    EXPECT_TRUE(kill(pid, 0) != 0 && errno == ESRCH);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Records the bar's value at each of its repaints.
class BarPaints : public QObject {
  public:
    // The filter lets every event of the bar pass through eventFilter first.
    explicit BarPaints(QProgressBar* bar) : bar_(bar) { bar_->installEventFilter(this); }
    std::vector<int> values;

  protected:
    // Returning false lets the paint go on, so watching never changes what is drawn.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            values.push_back(bar_->value());
        return false;
    }

  private:
    // The bar belongs to the page and is not owned here; the watcher must not outlive it.
    QProgressBar* bar_;
};

TEST_F(FileConverterPageTest, TheBarIsRepaintedAtEachStepWhileTheConverterRuns) {
    // The stub reports two steps and then keeps running, so the repaints
    // seen can only have come while the converter ran.
    Install("Zentas_DL_File_Converter", QUORIX_CONSOLE_STUB);
    StubScript script("STATUS: Opening Datalogger Session...\\n|STATUS: Reading Datalogger Session...\\n",
                      "hang", record);
    Run([&] {
        Select(root + "/data/A.zen");
        BarPaints watch(Bar());
        Press(P::IDC_BTN_CONVERT_FILE);
        auto painted = [&](int value) {
            return std::find(watch.values.begin(), watch.values.end(), value) != watch.values.end();
        };
        // The two statuses paint 25 and 50; the wait is on paints rather than on the bar's value,
        // so a value set but never drawn would not pass.
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted(25) && painted(50); }, 60000));
        EXPECT_FALSE(painted(100));
    });
}

TEST_F(FileConverterPageTest, PictureOfThePageAfterAConversion) {
    app.m_strLogoBitmapPath = std::string(QUORIX_RESOURCES_DIR) + "/QuorixLogo.bmp";
    Run([&] {
        Select(Fixture("corrosion-linear-waves.zen"));
        // Grid mode is chosen so the picture shows the grid radio checked after a completed
        // conversion.
        static_cast<QRadioButton*>(Control(P::IDC_RADIO_GRID))->click();
        Press(P::IDC_BTN_CONVERT_FILE);
        ASSERT_TRUE(FinishRun());
        EXPECT_TRUE(
            testing_ui::SaveScreenshot(testing_ui::FindWindow("Conversion test"), "converter-page.png"));
    });
}

} // namespace
