/*
 * Reads the line-based dialog template format and serves parsed templates by id.
 * ParseDialogTemplate splits each line into words, requires the dialog line first, then accepts
 * caption, font, style and control lines, stopping at the first bad line with its number.
 * FindDialogTemplate loads each .dlg resource under :/dialogs once, skipping unreadable or invalid
 * files with a warning, and keeps the templates in a static map, so the pointers it returns stay
 * valid.
 */
#include "ui/DialogTemplate.h"

#include <QDir>
#include <QFile>
#include <charconv>
#include <map>
#include <mutex>

namespace ui {

namespace {

// Kinds are matched by exact lowercase name; any other word fails the control line.
const std::map<std::string_view, ControlKind> kKinds = {
    {"button", ControlKind::Button},     {"checkbox", ControlKind::CheckBox},
    {"radio", ControlKind::Radio},       {"edit", ControlKind::Edit},
    {"static", ControlKind::Static},     {"group", ControlKind::Group},
    {"picture", ControlKind::Picture},   {"combo", ControlKind::Combo},
    {"list", ControlKind::List},         {"tree", ControlKind::Tree},
    {"progress", ControlKind::Progress}, {"scrollbar", ControlKind::ScrollBar},
    {"custom", ControlKind::Custom},
};

// Splits a line into words; a quoted word keeps its blanks.
bool Tokenize(std::string_view line, std::vector<std::string>& words) {
    // Blanks are space, tab and carriage return. Inside quotes a backslash takes the next
    // character as it is, so "Save \"all\"" gives Save "all"; a quote left open makes the whole
    // line fail.
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed)
                return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// The whole word must be the number: "12px" fails, and from_chars accepts no leading "+".
bool ToInt(const std::string& s, int& value) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

// A linear search that returns the first control with that id, or null.
const ControlTemplate* DialogTemplate::Control(int controlId) const {
    for (const auto& c : controls)
        if (c.id == controlId)
            return &c;
    return nullptr;
}

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error) {
    DialogTemplate dlg;
    bool haveDialog = false;
    int lineNo = 0;
    auto fail = [&](const char* what) -> std::optional<DialogTemplate> {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    std::size_t pos = 0;
    // The "<=" lets a last line without a newline be read; "a\nb" yields the lines "a" and "b",
    // and a final newline adds only an empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::vector<std::string> w;
        if (!Tokenize(line, w))
            return fail("unclosed quote");
        // A first word starting with "#" makes the whole line a comment.
        if (w.empty() || w[0][0] == '#')
            continue;
        const std::string& key = w[0];
        if (key == "dialog") {
            // A second dialog line is rejected, as is one without exactly three whole numbers.
            if (haveDialog || w.size() != 4 || !ToInt(w[1], dlg.id) || !ToInt(w[2], dlg.cx) ||
                !ToInt(w[3], dlg.cy))
                return fail("expected: dialog <id> <width> <height>");
            haveDialog = true;
        } else if (!haveDialog) {
            return fail("the first line must be the dialog line");
        } else if (key == "caption" && w.size() == 2) {
            dlg.caption = w[1];
        } else if (key == "font" && w.size() == 3 && ToInt(w[2], dlg.fontSize)) {
            dlg.fontName = w[1];
        } else if (key == "style") {
            dlg.styles.insert(w.begin() + 1, w.end());
        } else if (key == "control" && w.size() >= 8) {
            ControlTemplate c;
            auto kind = kKinds.find(w[2]);
            if (kind == kKinds.end())
                return fail("unknown control kind");
            c.kind = kind->second;
            c.text = w[3];
            if (!ToInt(w[1], c.id) || !ToInt(w[4], c.x) || !ToInt(w[5], c.y) || !ToInt(w[6], c.cx) ||
                !ToInt(w[7], c.cy))
                return fail("expected: control <id> <kind> \"text\" <x> <y> <width> <height> [styles]");
            c.styles.insert(w.begin() + 8, w.end());
            dlg.controls.push_back(std::move(c));
        } else {
            return fail("unknown or malformed line");
        }
    }
    if (!haveDialog)
        return fail("no dialog line");
    return dlg;
}

const DialogTemplate* FindDialogTemplate(int id) {
    static std::once_flag once;
    static std::map<int, DialogTemplate> templates;
    // call_once loads the resources on first use, from any thread; the map is never changed
    // afterwards.
    std::call_once(once, [] {
        QDir dir(":/dialogs");
        for (const QString& name : dir.entryList({"*.dlg"}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            std::string error;
            auto dlg = ParseDialogTemplate(std::string_view(bytes.constData(), bytes.size()), &error);
            if (!dlg) {
                qWarning("dialog template %s: %s", qPrintable(name), error.c_str());
                continue;
            }
            // emplace keeps the first template loaded for an id; a later file with the same id is
            // dropped without a warning.
            templates.emplace(dlg->id, std::move(*dlg));
        }
    });
    auto it = templates.find(id);
    return it == templates.end() ? nullptr : &it->second;
}

} // namespace ui
