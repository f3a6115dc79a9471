// The real message boxes (plain text, caption, buttons) and the file dialog
// and folder picker services.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/FileDialog.h"
#include "core/FolderPicker.h"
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
    EXPECT_EQ(dlg.GetFileExt(), "BIN");
    EXPECT_EQ(dlg.GetFileTitle(), "IMAGE.V2");
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].initialFolder, "/tmp/data");
    EXPECT_EQ(script.Calls()[0].caption, "Pick");
    EXPECT_EQ(script.Calls()[0].fileName, "x.bin");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL); // the script is used up
    EXPECT_EQ(ui::NameFilters("Text (*.txt)|*.txt|All (*.*)|*.*;*.csv||"),
              (QStringList{"Text (*.txt) (*.txt)", "All (*.*) (*.* *.csv)"}));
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
