// The real message boxes (plain text, caption, buttons) and the file dialog
// and folder picker services.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "QtTestSupport.h"

#include "core/FileDialog.h"
#include "core/FolderPicker.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/ScriptedFolderPicker.h"
#include "ui/QtServices.h"
#include "ui/UiThread.h"

TEST(QtMessageBoxes, ShowsPlainTextWithCaptionIconAndButtons) {
    ui::QtMessageBoxes boxes;
    QMessageBox* seen = nullptr;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->textFormat(), Qt::PlainText);
        EXPECT_EQ(seen->text(), "<b>FILE&1.CSV</b> exists");
        EXPECT_EQ(seen->windowTitle(), "QuorixS");
        EXPECT_EQ(seen->icon(), QMessageBox::Question);
        EXPECT_EQ(seen->buttons().size(), 2);
        // A dialog: no minimise or maximise button, the arrow over the wait cursor.
        EXPECT_FALSE(seen->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(seen->windowFlags() & Qt::WindowCloseButtonHint);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        seen->button(QMessageBox::No)->click();
    });
    {
        CWaitCursor wait;
        EXPECT_EQ(boxes.Show({"QuorixS", "<b>FILE&1.CSV</b> exists", MB_YESNO | MB_ICONQUESTION}), IDNO);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_NE(seen, nullptr);
}

TEST(FileDialogs, TheServiceAnswersAndWithoutOneEveryDialogIsCancelled) {
    {
        CFileDialog dlg(true, "bin", nullptr, OFN_HIDEREADONLY, "Binary (*.bin)|*.bin||");
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    platform::ScriptedFileDialogs script;
    script.Answer({"/tmp/data/IMAGE.V2.BIN"});
    CFileDialog dlg(true, "bin", "x.bin", OFN_HIDEREADONLY, "Binary (*.bin)|*.bin||");
    dlg.m_strInitialDir = "/tmp/data";
    dlg.m_strTitle = "Pick";
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), "/tmp/data/IMAGE.V2.BIN");
    EXPECT_EQ(dlg.GetFileName(), "IMAGE.V2.BIN");
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].initialFolder, "/tmp/data");
    EXPECT_EQ(script.Calls()[0].caption, "Pick");
    EXPECT_EQ(script.Calls()[0].fileName, "x.bin");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL); // the script is used up
    // Each text shows the patterns it filters by, once; "*.*" is every file.
    EXPECT_EQ(ui::NameFilters("Text (*.txt)|*.txt|All (*.*)|*.*||"),
              (QStringList{"Text (*.txt)", "All (*)"}));
    EXPECT_EQ(ui::NameFilters("Sheets (*.xls*;*.ods)|*.xls*;*.ods|Notes|*.txt;*.csv||"),
              (QStringList{"Sheets (*.xls* *.ods)", "Notes (*.txt *.csv)"}));
    EXPECT_EQ(ui::NameFilters("Label (new)|*.ulb||"), QStringList{"Label (new) (*.ulb)"});
}

namespace {

// A quiet machine takes a fraction of a second for what these wait for.
constexpr int kLimitMs = 30000;

// Runs the action on the file dialog once it is on screen, inside its loop.
void WhenFileDialogShown(std::function<void(QFileDialog*)> action) {
    QTimer::singleShot(0, [action = std::move(action)] {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr;
            },
            kLimitMs))
            << "no file dialog on screen";
        action(dialog);
    });
}

// The names the dialog lists, once it lists this many (or what it lists
// after the time limit).
QStringList Listed(QFileDialog* dialog, int count) {
    auto* view = dialog->findChild<QListView*>("listView");
    QStringList names;
    if (!view)
        return names;
    (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= count; }, kLimitMs);
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

} // namespace

TEST(QtFileDialogs, PatternsMatchEitherCaseAndOnlyAskedForAReplaceQuestionIsAsked) {
    const std::string folder = testing_ui::MakeTempFolder("file-dialogs");
    for (const char* name : {"NOTES.CSV", "notes.txt", "IMAGE.BIN"})
        std::ofstream(folder + "/" + name) << "x";
    ui::QtFileDialogs dialogs;
    WhenFileDialogShown([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Notes Files (*.txt *.csv)", "All Files (*)"}));
        EXPECT_EQ(Listed(dialog, 2), (QStringList{"NOTES.CSV", "notes.txt"}));
        dialog->reject();
    });
    platform::FileDialogCall call;
    call.initialFolder = folder;
    call.filter = "Notes Files (*.txt *.csv)|*.txt;*.csv|All Files (*.*)|*.*||";
    EXPECT_EQ(dialogs.Show(call).result, IDCANCEL);
    // Saving onto an existing file: the dialog's own question only with
    // OFN_OVERWRITEPROMPT, for callers that do not ask themselves.
    int questions = 0;
    for (unsigned flags : {0u, unsigned(OFN_OVERWRITEPROMPT)}) {
        SCOPED_TRACE(flags);
        questions = 0;
        bool looked = false;
        WhenFileDialogShown([&](QFileDialog* dialog) {
            // Runs inside the question's loop when there is one (the accept
            // below asks before it returns), else once the dialog has ended.
            QTimer::singleShot(0, [&] {
                looked = true;
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++questions;
                    box->button(QMessageBox::Yes)->click();
                }
            });
            dialog->selectFile(QString::fromStdString(folder + "/IMAGE.BIN"));
            static_cast<QDialog*>(dialog)->accept(); // the file dialog's own accept
        });
        platform::FileDialogCall save;
        save.open = false;
        save.initialFolder = folder;
        save.flags = flags;
        const auto answer = dialogs.Show(save);
        EXPECT_TRUE(QTest::qWaitFor([&] { return looked; }, kLimitMs)) << "the look for a question never ran";
        EXPECT_EQ(answer.result, IDOK);
        EXPECT_EQ(answer.paths, std::vector<std::string>{folder + "/IMAGE.BIN"});
        EXPECT_EQ(questions, flags ? 1 : 0);
    }
    std::filesystem::remove_all(folder);
}

// A dialog asked to start in a folder that is not there starts in the
// nearest folder above it that is, with no name typed for the user.
TEST(QtFileDialogs, AStartFolderThatIsNotThereStartsInTheFolderAboveWithNoNameTyped) {
    const std::string folder = testing_ui::MakeTempFolder("file-dialogs");
    std::ofstream(folder + "/file") << "x";
    ui::QtFileDialogs dialogs;
    for (const std::string& start : {folder + "/data", folder + "/data/sub", folder + "/file", folder}) {
        SCOPED_TRACE(start);
        WhenFileDialogShown([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->directory().absolutePath().toStdString(), folder);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text().toStdString(), "");
            dialog->reject();
        });
        platform::FileDialogCall call;
        call.initialFolder = start;
        EXPECT_EQ(dialogs.Show(call).result, IDCANCEL);
    }
    std::filesystem::remove_all(folder);
}

TEST(FolderPicker, ScriptRecordsAndAnswers) {
    EXPECT_EQ(platform::CurrentFolderPickerService(), nullptr);
    platform::ScriptedFolderPicker script;
    EXPECT_EQ(platform::CurrentFolderPickerService(), &script);
    script.Answer("/tmp/x");
    EXPECT_EQ(script.Pick({"Caption", "/start"}).path, "/tmp/x");
    EXPECT_EQ(script.Pick({"Caption", "/start"}).result, IDCANCEL);
    EXPECT_EQ(script.Calls().size(), 2u);
}
