/*
 * Answers the "dir", "read" and "write" file commands from the gauge's file store, dispatched by
 * prefix in StandardCommands::OnCommand. Directory and Read reply at once. Write sends the reply
 * to the command, then installs a data sink that gathers later command-endpoint writes into a
 * shared Upload until a zero-length write or a refusal. The sink's second callback types and
 * stores the file. Each command it knows returns true even when nothing matches, so no other
 * handler answers it.
 */
#include "emulator/StandardCommands.h"

#include <ctime>

namespace gaugeemu {

// Splits at the last slash, and a path with no slash has an empty folder: "A.CSV" -> {"",
// "A.CSV"}.
std::pair<std::string, std::string> SplitGaugePath(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {"", std::string(path)};
    return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

namespace {

// Local time now, in the gauge's date format, used as the modified stamp of an uploaded file.
std::string NowAsGaugeDate() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FormatGaugeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// A reply beginning "ERROR" or "Invalid" ends an upload.
bool IsRefusal(const std::string& reply) {
    return reply.starts_with("ERROR") || reply.starts_with("Invalid");
}

bool Directory(Gauge& gauge, std::string_view folder) {
    std::vector<std::string> lines;
    for (const auto& f : gauge.Files().List(std::string(folder)))
        lines.push_back(f.name + "," + f.type + "," + f.modified + "\r\n");
    gauge.SendLines(lines);
    return true;
}

bool Read(Gauge& gauge, std::string_view path) {
    const auto [folder, base] = SplitGaugePath(path);
    // A name without one of the cut extensions (a ".ZEN" log) comes whole.
    const StoredFile* file = gauge.Files().FindByBase(folder, base);
    // Falls back to the exact whole name when no file has this base before its dot.
    if (!file)
        file = gauge.Files().Find(folder, base);
    if (file) {
        // Binary names go out as raw bytes; any other file goes as text.
        if (IsBinaryName(file->name)) {
            gauge.SendBytes(file->content);
        } else {
            gauge.SendText(file->content);
        }
        return true;
    }
    // The screen picture is sent only when no stored file matched; any other unknown name gets
    // nothing.
    if (folder == "/sd/datalog" && base == "SCREEN")
        gauge.SendBytes(gauge.Screen());
    return true;
}

// The upload of one file: the gauge answers the command and every line, and
// stores what came when the zero-length write (or the end of the session) ends it.
struct Upload {
    std::string folder;
    StoredFile file;
    // Lines written so far. Each line's number picks its reply from WriteReply, with 0 being the
    // command itself.
    int step = 0;
    // Set by a refused line, which then keeps the file from ever being stored.
    bool refused = false;

    void Store(Gauge& gauge) {
        if (refused)
            return;
        gauge.Files().Put(folder, file);
        gauge.Files().Save(folder, file);
    }
};

bool Write(Gauge& gauge, std::string_view path) {
    auto upload = std::make_shared<Upload>();
    auto [folder, base] = SplitGaugePath(path);
    upload->folder = folder;
    // The upload is always named base plus ".CSV" and stays incomplete until the zero-length
    // write. Its type is filled in from the content at the end.
    upload->file = StoredFile{base + ".CSV", "", NowAsGaugeDate(), "", false};
    const auto first = gauge.WriteReply(0);
    if (first)
        gauge.SendPacket(*first);
    // A refused command installs no sink, so later writes are not taken as lines of an upload.
    if (first && IsRefusal(*first))
        return true;
    gauge.SetDataSink(
        [upload](Gauge& g, int endpoint, std::string_view bytes) {
            // Writes to any other endpoint are not added to the upload.
            if (endpoint != kCommandEndpoint)
                return true;
            // The zero-length write marks the file complete and ends the upload.
            if (bytes.empty()) {
                upload->file.complete = true;
                return false;
            }
            upload->file.content.append(bytes);
            // The first line asks for reply 1, the second for reply 2, and so on.
            const auto reply = g.WriteReply(++upload->step);
            if (reply)
                g.SendPacket(*reply);
            // A refused line has already been appended, but refused stops Store from keeping the
            // file.
            if (reply && IsRefusal(*reply)) {
                upload->refused = true;
                return false;
            }
            return true;
        },
        [upload](Gauge& g) {
            // The type is derived from all of the collected content once the upload ends.
            upload->file.type = TypeOfDataFile(upload->file.content);
            upload->Store(g);
        });
    return true;
}

class StandardCommands : public CommandHandler {
  public:
    bool OnCommand(Gauge& gauge, std::string_view command) override {
        if (command.starts_with("dir "))
            return Directory(gauge, command.substr(4));
        if (command.starts_with("read "))
            return Read(gauge, command.substr(5));
        if (command.starts_with("write "))
            return Write(gauge, command.substr(6));
        return false;
    }
};

} // namespace

std::shared_ptr<CommandHandler> MakeStandardCommands() {
    return std::make_shared<StandardCommands>();
}

} // namespace gaugeemu
