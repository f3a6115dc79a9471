// The location-name dialog: labels typed in the list, filled by the auto
// labeller, saved to a label file and opened again; the label-size and label
// checks; the label file boxes and their failures; and the 2D manual dialog
// creating its template through it.
#include "DialogFills.h"
#include "filecreate/dialogs/AutoLabelerDlg.h"
#include "filecreate/dialogs/LocationNamesDlg.h"
#include "ui/UiThread.h"

#include <QImage>
#include <QTest>
#include <QTreeView>

namespace createpage {
namespace {

using Labels = std::vector<std::string>;

QTreeView* List(Window d) {
    return qobject_cast<QTreeView*>(d.Control(filecreate::IDC_LIST_LOCATION_LABELS));
}

QLineEdit* CellEditor(Window d) {
    return List(d)->findChild<QLineEdit*>();
}

void ClickLabel(Window d, int row) {
    QTreeView* list = List(d);
    const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Types over a row's label as a user does: a click selects the row, a
// further click opens the editor, Enter ends it.
void TypeLabel(Window d, int row, const char* text) {
    ClickLabel(d, row);
    if (!CellEditor(d))
        ClickLabel(d, row);
    QLineEdit* editor = CellEditor(d);
    ASSERT_TRUE(editor) << row;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    ui::ProcessPendingEvents();
}

// Column 0 ("Number") or 1 ("Label") of every row.
Labels Column(Window d, int column) {
    QAbstractItemModel* model = List(d)->model();
    Labels texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.push_back(model->index(row, column).data().toString().toStdString());
    return texts;
}

filecreate::LocationNamesRequest Request(int locations, int size, Labels labels = {}) {
    filecreate::LocationNamesRequest request;
    request.locations = locations;
    request.labelSize = request.maxLabelSize = size;
    request.labelSizeLimit = 19;
    request.labels = std::move(labels);
    return request;
}

class LocationNames : public CreateTemplateTest {
  protected:
    LocationNames() {
        fs::create_directories(data);
        platform::SetCurrentDirectory(data); // as while a file-type dialog runs
    }
    // Runs the dialog on the request; a body that leaves it open cancels it.
    std::optional<Labels> Edit(const filecreate::LocationNamesRequest& request,
                               const std::function<void(Window)>& body) {
        WhenOpen("Edit Location Names", [&](Window d) {
            body(d);
            if (d.IsOpen())
                d.Press(IDCANCEL);
        });
        return filecreate::RunLocationNamesDialog(request);
    }
    std::string Bytes(const std::string& path) const { return textfile::ReadAll(path).value_or("missing"); }
};

TEST_F(LocationNames, LabelsTypedAndAutoLabelledAreSavedAndOpenedAgain) {
    const std::string saved = root + "/DIM1.ulb";
    const auto labels = Edit(Request(5, 8, {"A", "B"}), [&](Window d) {
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_LABEL_SIZE), "8");
        EXPECT_EQ(d.Text(filecreate::IDC_STATIC_LABEL_SIZE), "Size of Label");
        EXPECT_EQ(Column(d, 0), (Labels{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(Column(d, 1), (Labels{"A", "B", "", "", ""}));
        TypeLabel(d, 2, "c3");
        // The labeller fills the user's range with labels one shorter than the size.
        WhenOpen("Auto Labeler", [](Window a) {
            EXPECT_EQ(a.Text(filecreate::IDC_EDIT_ENDING_INDEX), "5");
            EXPECT_EQ(a.Edit(filecreate::IDC_EDIT_COMMON_PREFIX)->maxLength(), 7);
            a.Type(filecreate::IDC_EDIT_STARTING_INDEX, "4");
            a.Type(filecreate::IDC_EDIT_COMMON_PREFIX, "P");
            a.Type(filecreate::IDC_EDIT_STARTING_VALUE, "1");
            a.Press(IDOK);
        });
        d.Press(filecreate::IDC_BTN_AUTO_LABELER);
        EXPECT_EQ(Column(d, 1), (Labels{"A", "B", "C3", "P1", "P2"}));
        files.Answer({root + "/DIM1"});
        d.Press(filecreate::IDC_BTN_SAVE_LABELS_AS);
        d.Press(IDOK);
        EXPECT_FALSE(d.IsOpen());
    });
    EXPECT_EQ(labels, (Labels{"A", "B", "C3", "P1", "P2"}));
    EXPECT_EQ(Bytes(saved), "\"A\"\r\n\"B\"\r\n\"C3\"\r\n\"P1\"\r\n\"P2\"\r\n");
    // Opened in a longer dialog the file's labels go to its first rows; in a
    // shorter one the rest of the file is left out.
    Edit(Request(6, 8, {"X1", "X2", "X3", "X4", "X5", "X6"}), [&](Window d) {
        files.Answer({saved});
        d.Press(filecreate::IDC_BTN_OPEN_LABELS);
        EXPECT_EQ(Column(d, 1), (Labels{"A", "B", "C3", "P1", "P2", "X6"}));
    });
    EXPECT_EQ(Edit(Request(2, 8),
                   [&](Window d) {
                       files.Answer({saved});
                       d.Press(filecreate::IDC_BTN_OPEN_LABELS);
                       d.Press(IDOK);
                   }),
              (Labels{"A", "B"}));
    const auto calls = files.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].open);
    EXPECT_EQ(calls[0].caption, "Select File to Save");
    EXPECT_EQ(calls[0].defaultExt, "ulb");
    // The writer asks before it replaces a file: the file dialog does not ask too.
    EXPECT_FALSE(calls[0].flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(calls[1].open);
    EXPECT_EQ(calls[1].caption, "Select File to Open");
    EXPECT_EQ(calls[1].defaultExt, "");
    for (const auto& call : calls) {
        EXPECT_EQ(call.filter, "ulb Files (*.ulb)|*.ulb||");
        EXPECT_EQ(call.initialFolder, data); // the current folder ends in "data"
    }
    EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
}

// The darkest and the lightest grey of a cell's pixels: its text stands out
// from its background when they lie far apart.
std::pair<int, int> GreyRange(const QImage& image, const QRect& cell) {
    int darkest = 255, lightest = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    return {darkest, lightest};
}

TEST_F(LocationNames, ASelectedRowShowsItsTextInTheSelectionColours) {
    Edit(Request(3, 8, {"AAAA", "BBBB", "CCCC"}), [&](Window d) {
        QTreeView* list = List(d);
        // The first click on a row selects it, by its Number or its Label.
        for (int column : {0, 1}) {
            SCOPED_TRACE(column);
            const int row = 1 + column;
            const QRect cell = list->visualRect(list->model()->index(row, column)).adjusted(2, 2, -2, -2);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            ui::ProcessPendingEvents();
            ASSERT_TRUE(list->selectionModel()->isRowSelected(row, {}));
            const QImage shot = list->viewport()->grab().toImage();
            testing_ui::SaveScreenshot(d.Widget(),
                                       "location-names-selected-" + std::to_string(column) + ".png");
            const auto [darkest, lightest] = GreyRange(shot, cell);
            EXPECT_GT(lightest - darkest, 100) << darkest << " to " << lightest;
        }
    });
}

TEST_F(LocationNames, TheLabelSizeAndEveryLabelAreCheckedAndTheDialogStaysOpen) {
    filecreate::LocationNamesRequest request = Request(3, 10, {"A", "B", "C"});
    request.labelSizeLimit = 18;
    const std::string zero = "Size of Label cannot be 0 or empty";
    const auto labels = Edit(request, [&](Window d) {
        const struct {
            const char* size;
            std::string message;
        } sizes[] = {{"", zero}, {"0", zero}, {"11", "Valid Size of Label: 10"}};
        for (const auto& s : sizes) {
            SCOPED_TRACE(s.size);
            d.Type(filecreate::IDC_EDIT_LABEL_SIZE, s.size);
            for (int attempt : {0, 1, 2}) {
                boxes.Clear();
                if (attempt == 0)
                    ClickLabel(d, 1); // opens no editor
                else
                    d.Press(attempt == 1 ? IDOK : filecreate::IDC_BTN_AUTO_LABELER);
                EXPECT_EQ(boxes.Texts(), (Labels{s.message}));
                EXPECT_EQ(LastIcon(), unsigned(MB_ICONERROR));
                EXPECT_EQ(d.Focus(), filecreate::IDC_EDIT_LABEL_SIZE);
                EXPECT_EQ(CellEditor(d), nullptr);
                EXPECT_TRUE(d.IsOpen());
            }
        }
        d.Type(filecreate::IDC_EDIT_LABEL_SIZE, "2");
        const struct {
            const char* label;
            std::string message;
            unsigned icon;
        } bad[] = {
            {"CCC", "Generated label string is larger than the size of label", MB_ICONERROR},
            {"", "Location string cannot be empty", MB_ICONERROR},
            {"C/", "Valid supported characters A-Z, 0-9, -, +", MB_ICONWARNING},
        };
        for (const auto& b : bad) {
            SCOPED_TRACE(b.label);
            TypeLabel(d, 2, b.label);
            boxes.Clear();
            d.Press(IDOK);
            EXPECT_EQ(boxes.Texts(), (Labels{b.message}));
            EXPECT_EQ(LastIcon(), b.icon);
            EXPECT_TRUE(d.IsOpen());
            EXPECT_EQ(Column(d, 1), (Labels{"A", "B", b.label}));
        }
        TypeLabel(d, 2, "C+");
        d.Press(IDOK);
    });
    EXPECT_EQ(labels, (Labels{"A", "B", "C+"}));
}

TEST_F(LocationNames, LabelFilesThatCannotBeOpenedOrWrittenSaySoAndChangeNothing) {
    const std::string existing = root + "/OLD.ULB";
    ASSERT_TRUE(textfile::WriteFileAtomic(existing, "\"KEEP\"\n"));
    Edit(Request(2, 5, {"A", "B"}), [&](Window d) {
        d.Type(filecreate::IDC_EDIT_LABEL_SIZE, "4");
        d.Press(filecreate::IDC_BTN_OPEN_LABELS); // cancelled: nothing at all
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_LABEL_SIZE), "4");
        files.Answer({root + "/missing.ulb"});
        d.Press(filecreate::IDC_BTN_OPEN_LABELS);
        EXPECT_EQ(LastBox(), "Error opening file - " + root + "/missing.ulb");
        EXPECT_EQ(LastIcon(), unsigned(MB_ICONERROR));
        EXPECT_EQ(d.Text(filecreate::IDC_EDIT_LABEL_SIZE), "5"); // the controls shown again
        EXPECT_EQ(Column(d, 1), (Labels{"A", "B"}));
        boxes.Clear();
        files.Answer({root + "/no folder/dim"});
        d.Press(filecreate::IDC_BTN_SAVE_LABELS_AS);
        EXPECT_EQ(boxes.Texts(), (Labels{"Error opening file - " + root + "/no folder/dim.ulb"}));
        EXPECT_EQ(LastIcon(), unsigned(MB_ICONERROR));
        // A folder of the name: refused for what it is, never asked about.
        std::filesystem::create_directory(root + "/taken.ulb");
        boxes.Clear();
        files.Answer({root + "/taken"});
        d.Press(filecreate::IDC_BTN_SAVE_LABELS_AS);
        EXPECT_EQ(boxes.Texts(),
                  (Labels{"Nothing was written, as the name is taken by something other than a "
                          "file: " +
                          root + "/taken.ulb (folder)"}));
        // An existing file is replaced only after Yes; ".ULB" is kept as chosen.
        boxes.Clear();
        boxes.Answer(IDNO);
        files.Answer({existing});
        d.Press(filecreate::IDC_BTN_SAVE_LABELS_AS);
        EXPECT_EQ(boxes.Texts(), (Labels{"File already exists. Do you want to overwrite?"}));
        EXPECT_EQ(LastIcon(), unsigned(MB_ICONQUESTION));
        EXPECT_EQ(Bytes(existing), "\"KEEP\"\n");
        boxes.Answer(IDYES);
        files.Answer({existing});
        d.Press(filecreate::IDC_BTN_SAVE_LABELS_AS);
        EXPECT_EQ(Bytes(existing), "\"A\"\r\n\"B\"\r\n");
        EXPECT_TRUE(d.IsOpen());
    });
    // Outside a "data" folder the boxes start in its "data" subfolder.
    platform::SetCurrentDirectory(host);
    Edit(Request(1, 5), [&](Window d) { d.Press(filecreate::IDC_BTN_OPEN_LABELS); });
    EXPECT_EQ(files.Calls().back().initialFolder, host + "/data");
}

TEST_F(LocationNames, The2DManualDialogCreatesItsTemplateWithTheLabelsTypedInIt) {
    fakeLocationNames = false;
    const auto names = [](int size, Labels labels) {
        return [=](Window n) {
            EXPECT_EQ(n.Text(filecreate::IDC_EDIT_LABEL_SIZE), std::to_string(size));
            int row = 0;
            for (const std::string& label : labels)
                TypeLabel(n, row++, label.c_str());
            n.Press(IDOK);
        };
    };
    Run([&](Window p) {
        Create(
            p, "ZENTA 9", "2D MANUAL", "2D MANUAL",
            [&](Window d) {
                d.Type(filecreate::IDC_EDIT_FILENAME, "PIPES");
                d.Type(filecreate::IDC_EDIT_DIM1_LOCATIONS, "3");
                d.Type(filecreate::IDC_EDIT_DIM2_LOCATIONS, "2");
                WhenOpen("Edit Location Names", names(19, {"P1", "P2", "P3"}));
                d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES1);
                WhenOpen("Edit Location Names", names(18, {"A", "B"})); // 20 less the 2 of "P1"
                d.Press(filecreate::IDC_BTN_EDIT_LOCATION_NAMES2);
                d.Choose(1112, "Dimension 2");
            },
            "PIPES.CSV", Golden("zod_2dmanual_ZENTA9.csv"));
    });
}

} // namespace
} // namespace createpage
