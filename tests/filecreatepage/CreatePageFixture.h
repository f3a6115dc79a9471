#pragma once
// The create-file page in a property sheet of its own, driven headless: a
// fresh application object whose host folder is a temporary folder, every
// model configured under its own key, a fixed clock for the time stamps,
// scripted message boxes and file dialogs. A test picks a product and a type
// and drives the dialog that opens through its controls, as a user would.
#include "QtTestSupport.h"
#include "app/core/LumaqApp.h"
#include "core/FileDialog.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
#include "filecreate/FileCreateTypePage.h"
#include "filecreate/GaugeModel.h"
#include "filecreate/TestSupport.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/ScriptedMessageBoxes.h"
#include "ui/PropertySheet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace createpage {

namespace fs = std::filesystem;

using filecreate::test::FixedTime; // the stamp of the expected files

inline std::string Golden(const std::string& name) {
    return textfile::ReadAll(std::string(FILECREATE_GOLDEN_DIR) + "/" + name).value_or("missing " + name);
}

// A window on screen, driven through its controls by id.
class Window {
  public:
    explicit Window(QWidget* window) : window_(window) {}
    QWidget* Widget() const { return window_; }
    QWidget* Control(int id) const {
        QWidget* w = ui::FindControl(window_, id);
        EXPECT_TRUE(w) << "no control " << id;
        return w;
    }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
    QComboBox* Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
    // Replaces the text as typed (upper-case edits turn letters to capitals).
    void Type(int id, const std::string& text) const {
        QLineEdit* edit = Edit(id);
        ASSERT_TRUE(edit) << id;
        edit->clear();
        edit->insert(QString::fromStdString(text));
    }
    // Replaces a multi-line edit's text as pasted.
    void Paste(int id, const std::string& text) const {
        auto* edit = qobject_cast<QPlainTextEdit*>(Control(id));
        ASSERT_TRUE(edit) << id;
        edit->clear();
        edit->insertPlainText(QString::fromStdString(text));
    }
    std::string Text(int id) const {
        QWidget* w = Control(id);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text().toStdString();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            return edit->toPlainText().toStdString();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->currentText().toStdString();
        return w->property("text").toString().toStdString();
    }
    void Press(int id) const { static_cast<QPushButton*>(Control(id))->click(); }
    void Choose(int id, const std::string& text) const {
        QComboBox* combo = Combo(id);
        ASSERT_TRUE(combo) << id;
        const int index = combo->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    std::vector<std::string> Entries(int id) const {
        std::vector<std::string> out;
        for (int i = 0; i < Combo(id)->count(); ++i)
            out.push_back(Combo(id)->itemText(i).toStdString());
        return out;
    }
    // The control id of the focus widget in this window (0: none).
    int Focus() const {
        QWidget* w = window_->focusWidget();
        while (w && ui::ControlId(w) == 0 && w != window_)
            w = w->parentWidget();
        return w ? ui::ControlId(w) : 0;
    }
    bool Visible(int id) const { return Control(id)->isVisible(); }
    // Open until the dialog ends, though its window stays on screen until
    // its modal loop returns.
    bool IsOpen() const { return window_->isVisible() && !window_->property("quorixEnded").toBool(); }

  private:
    QWidget* window_;
};

// Runs the action once a window of that caption is on screen, made active
// so the focus can move inside it.
inline void WhenOpen(const QString& caption, std::function<void(Window)> action) {
    testing_ui::WhenShown(caption, [action = std::move(action)](QWidget* window) {
        QApplication::setActiveWindow(window);
        action(Window(window));
    });
}

// The eight keys of AppConfig.ini, each configured with its own text.
inline std::vector<std::string> AllModelKeys() {
    std::vector<std::string> keys;
    for (const auto& m : filecreate::GaugeModels())
        keys.push_back(m.configKey);
    return keys;
}

class CreatePageTest : public ::testing::Test {
  protected:
    app::CLumaqAppApp app;
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    std::string root = fs::canonical(testing_ui::MakeTempFolder("createpage")).string();
    std::string host = root + "/host";
    std::string data = host + "/data";
    std::string oldCwd = platform::CurrentDirectory();
    std::unique_ptr<filecreate::CFileCreateTypePage> page;
    // What the location-name dialog is asked, and what it answers; false
    // keeps the page's own dialog.
    bool fakeLocationNames = true;
    std::vector<filecreate::LocationNamesRequest> locationRequests;
    std::vector<std::optional<std::vector<std::string>>> locationAnswers;

    CreatePageTest() {
        fs::create_directory(host);
        app.m_strHostDirPath = host;
        Configure(AllModelKeys());
    }
    ~CreatePageTest() override {
        platform::SetCurrentDirectory(oldCwd);
        fs::remove_all(root);
    }

    // The configured texts of the eight rows, in table order ("" hides one).
    void Configure(const std::vector<std::string>& texts) {
        for (int i = 0; i < app::CLumaqAppApp::kProductCount; ++i)
            app.m_strProductNames[i] = i < int(texts.size()) ? texts[std::size_t(i)] : "";
    }

    void Run(const std::function<void(Window)>& body) {
        page = std::make_unique<filecreate::CFileCreateTypePage>();
        page->m_dialogServices.localTime = [] { return std::optional<std::tm>(FixedTime()); };
        if (fakeLocationNames)
            page->m_dialogServices.locationNames = [this](const filecreate::LocationNamesRequest& request)
                -> std::optional<std::vector<std::string>> {
                locationRequests.push_back(request);
                if (locationAnswers.empty())
                    return std::nullopt;
                auto answer = locationAnswers.front();
                locationAnswers.erase(locationAnswers.begin());
                return answer;
            };
        CPropertySheet sheet("Create test");
        sheet.AddPage(page.get());
        WhenOpen("Create test", [&](Window) {
            body(Window(page->GetSafeHwnd()));
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
    }

    // Picks the product row and the type; the dialog body runs while the
    // dialog is open and must close it. False when no dialog opened.
    bool OpenType(Window pageWindow, const std::string& product, const std::string& type,
                  const QString& caption, const std::function<void(Window)>& body) {
        pageWindow.Choose(filecreate::IDC_COMBO_PRODUCT, product);
        bool opened = false;
        WhenOpen(caption, [&](Window dialog) {
            opened = true;
            body(dialog);
            if (dialog.IsOpen())
                dialog.Press(IDCANCEL);
        });
        pageWindow.Choose(filecreate::IDC_COMBO_FILETYPE, type);
        return opened;
    }

    // What picking a type did: a dialog opened, its Cancel button ended it,
    // and its window was gone once the page's handler returned.
    struct TypeRun {
        bool opened = false;
        bool cancelled = false;
        bool closed = false;
    };

    // Picks the product row and the type and presses Cancel in whatever
    // window opens. A window that Cancel does not end is closed, so the
    // walk goes on.
    TypeRun PickAndCancel(Window pageWindow, const std::string& product, const std::string& type) {
        pageWindow.Choose(filecreate::IDC_COMBO_PRODUCT, product);
        QList<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.push_back(w);
        TypeRun run;
        QPointer<QWidget> dialog;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || before.contains(w))
                    continue;
                poll.stop();
                run.opened = true;
                dialog = w;
                if (auto* cancel = qobject_cast<QPushButton*>(ui::FindControl(w, IDCANCEL)))
                    cancel->click();
                run.cancelled = !Window(w).IsOpen();
                if (!run.cancelled)
                    w->close();
                return;
            }
        });
        poll.start();
        // Returns once the dialog, if any, has ended.
        pageWindow.Choose(filecreate::IDC_COMBO_FILETYPE, type);
        poll.stop();
        run.closed = run.opened && dialog.isNull();
        return run;
    }

    std::optional<std::string> DataFile(const std::string& name) const {
        return textfile::ReadAll(data + "/" + name);
    }
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        if (fs::exists(data))
            for (const auto& e : fs::directory_iterator(data))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string LastBox() const {
        const auto texts = boxes.Texts();
        return texts.empty() ? std::string() : texts.back();
    }
    unsigned LastIcon() const {
        const auto calls = boxes.Calls();
        return calls.empty() ? 0u : calls.back().Icon();
    }
};

} // namespace createpage

namespace createpage {

// One press of "&Create File" that a check refuses: the change made to a
// filled dialog, the one message shown, its icon, and where the focus goes
// (0: not examined).
struct Refusal {
    const char* label;
    std::function<void(Window)> change;
    std::string message;
    unsigned icon;
    int focus;
};

inline void ExpectRefusals(platform::ScriptedMessageBoxes& boxes, Window d,
                           const std::function<void(Window)>& fill, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        fill(d);
        c.change(d);
        boxes.Clear();
        d.Press(IDOK);
        ASSERT_TRUE(d.IsOpen());
        const auto calls = boxes.Calls();
        ASSERT_EQ(calls.size(), 1u) << ::testing::PrintToString(boxes.Texts());
        EXPECT_EQ(calls[0].text, c.message);
        EXPECT_EQ(calls[0].Icon(), c.icon);
        EXPECT_EQ(calls[0].caption, "QuorixS");
        if (c.focus != 0) {
            EXPECT_EQ(d.Focus(), c.focus);
        }
    }
}

} // namespace createpage
