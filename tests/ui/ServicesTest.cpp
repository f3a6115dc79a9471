// The real message boxes (plain text, caption, buttons) and the file dialog
// and folder picker services.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "QtTestSupport.h"

#include "core/FileDialog.h"
#include "core/FolderPicker.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/ScriptedFolderPicker.h"
#include "ui/FileDialogWindow.h"
#include "ui/QtServices.h"
#include "ui/Text.h"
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
    const auto texts = [](const std::string& filter) {
        QStringList shown;
        for (const ui::FileFilter& entry : ui::FileFilters(filter))
            shown << entry.text;
        return shown;
    };
    EXPECT_EQ(texts("Text (*.txt)|*.txt|All (*.*)|*.*||"), (QStringList{"Text (*.txt)", "All (*)"}));
    EXPECT_EQ(texts("Sheets (*.xls*;*.ods)|*.xls*;*.ods|Notes|*.txt;*.csv||"),
              (QStringList{"Sheets (*.xls* *.ods)", "Notes (*.txt *.csv)"}));
    EXPECT_EQ(texts("Label (new)|*.ulb||"), QStringList{"Label (new) (*.ulb)"});
    EXPECT_EQ(ui::FileFilters("Sheets (*.xls*;*.ods)|*.xls*;*.ods||")[0].patterns,
              (std::vector<std::string>{"*.xls*", "*.ods"}));
}

namespace {

// A quiet machine takes a fraction of a second for what these wait for.
constexpr int kLimitMs = 30000;

// Runs the action on the file dialog once it is on screen, inside its loop.
void WhenFileDialogShown(std::function<void(ui::FileDialogWindow*)> action) {
    QTimer::singleShot(0, [action = std::move(action)] {
        ui::FileDialogWindow* dialog = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    return (dialog = dynamic_cast<ui::FileDialogWindow*>(
                                QApplication::activeModalWidget())) != nullptr;
                },
                kLimitMs)) {
            ADD_FAILURE() << "no file dialog on screen";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        action(dialog);
    });
}

// The names the dialog lists, by their bytes.
std::vector<std::string> Listed(ui::FileDialogWindow* dialog) {
    auto* list = dialog->findChild<QTreeWidget*>("fileList");
    std::vector<std::string> names;
    for (int row = 0; list && row < list->topLevelItemCount(); ++row)
        names.push_back(ui::FromQt(list->topLevelItem(row)->text(0)));
    return names;
}

QLineEdit* NameEdit(ui::FileDialogWindow* dialog) {
    return dialog->findChild<QLineEdit*>("fileNameEdit");
}

} // namespace

TEST(QtFileDialogs, PatternsMatchEitherCaseAndOnlyAskedForAReplaceQuestionIsAsked) {
    const std::string folder = testing_ui::MakeTempFolder("file-dialogs");
    for (const char* name : {"NOTES.CSV", "notes.txt", "IMAGE.BIN", ".hidden.txt"})
        std::ofstream(folder + "/" + name) << "x";
    std::filesystem::create_directory(folder + "/sub");
    ui::QtFileDialogs dialogs;
    WhenFileDialogShown([](ui::FileDialogWindow* dialog) {
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->itemText(0), "Notes Files (*.txt *.csv)");
        EXPECT_EQ(types->itemText(1), "All Files (*)");
        // Folders first; dot names hidden.
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"sub", "NOTES.CSV", "notes.txt"}));
        types->setCurrentIndex(1);
        EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"sub", "IMAGE.BIN", "NOTES.CSV", "notes.txt"}));
        dialog->reject();
    });
    platform::FileDialogCall call;
    call.initialFolder = folder;
    call.filter = "Notes Files (*.txt *.csv)|*.txt;*.csv|All Files (*.*)|*.*||";
    EXPECT_EQ(dialogs.Show(call).result, IDCANCEL);
    // Saving onto an existing file: the dialog's own question only with
    // OFN_OVERWRITEPROMPT, for callers that do not ask themselves; a typed
    // name without an extension gets the default one.
    for (unsigned flags : {0u, unsigned(OFN_OVERWRITEPROMPT)}) {
        SCOPED_TRACE(flags);
        int questions = 0;
        WhenFileDialogShown([&](ui::FileDialogWindow* dialog) {
            // Runs inside the question's loop when there is one (the accept
            // below asks before it returns).
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++questions;
                    box->button(QMessageBox::Yes)->click();
                }
            });
            NameEdit(dialog)->setText("IMAGE");
            dialog->accept();
        });
        platform::FileDialogCall save;
        save.open = false;
        save.initialFolder = folder;
        save.defaultExt = "BIN";
        save.flags = flags;
        const auto answer = dialogs.Show(save);
        EXPECT_EQ(answer.result, IDOK);
        EXPECT_EQ(answer.paths, std::vector<std::string>{folder + "/IMAGE.BIN"});
        EXPECT_EQ(questions, flags ? 1 : 0);
    }
    std::filesystem::remove_all(folder);
}

// A dialog asked to start in a folder that is not there starts in the
// nearest folder above it that is, with no name typed for the user; a
// folder typed as the name is opened, not answered.
TEST(QtFileDialogs, AStartFolderThatIsNotThereStartsInTheFolderAboveWithNoNameTyped) {
    const std::string folder = testing_ui::MakeTempFolder("file-dialogs");
    std::ofstream(folder + "/file") << "x";
    std::filesystem::create_directory(folder + "/sub");
    ui::QtFileDialogs dialogs;
    for (const std::string& start : {folder + "/data", folder + "/data/sub", folder + "/file", folder}) {
        SCOPED_TRACE(start);
        WhenFileDialogShown([&](ui::FileDialogWindow* dialog) {
            EXPECT_EQ(dialog->Folder(), folder);
            EXPECT_EQ(NameEdit(dialog)->text().toStdString(), "");
            NameEdit(dialog)->setText("sub");
            dialog->accept();
            EXPECT_EQ(dialog->Folder(), folder + "/sub");
            EXPECT_TRUE(dialog->isVisible());
            dialog->reject();
        });
        platform::FileDialogCall call;
        call.initialFolder = start;
        EXPECT_EQ(dialogs.Show(call).result, IDCANCEL);
    }
    std::filesystem::remove_all(folder);
}

// Names from an older locale (Latin-1) are no UTF-8, which Qt's own dialog
// never lists: here the folder opens, the file is listed and chosen, and its
// bytes are the answer.
TEST(QtFileDialogs, ANameThatIsNotUtf8IsListedAndAnsweredWithItsBytes) {
    const std::string root = testing_ui::MakeTempFolder("file-dialogs");
    const std::string folder = root + "/D\xf6kumente";
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/Pr\xfc"
                           "fung.zen")
        << "x";
    std::ofstream(folder + "/other.csv") << "x";
    ui::QtFileDialogs dialogs;
    WhenFileDialogShown([&](ui::FileDialogWindow* dialog) {
        // Enter on the folder in the list opens it.
        EXPECT_EQ(Listed(dialog), std::vector<std::string>{"D\xf6kumente"});
        auto* list = dialog->findChild<QTreeWidget*>("fileList");
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(dialog->Folder(), folder);
        EXPECT_EQ(Listed(dialog), std::vector<std::string>{"Pr\xfc"
                                                           "fung.zen"});
        list->setCurrentItem(list->topLevelItem(0));
        EXPECT_EQ(ui::FromQt(NameEdit(dialog)->text()), "Pr\xfc"
                                                        "fung.zen");
        // A double click on the file answers it.
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the double click did not answer";
            dialog->reject();
        }
    });
    platform::FileDialogCall call;
    call.initialFolder = root;
    call.filter = "ZEN Files (*.zen)|*.zen||";
    const auto answer = dialogs.Show(call);
    EXPECT_EQ(answer.result, IDOK);
    EXPECT_EQ(answer.paths, std::vector<std::string>{folder + "/Pr\xfc"
                                                              "fung.zen"});
    std::filesystem::remove_all(root);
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
