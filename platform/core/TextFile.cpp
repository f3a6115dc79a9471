/*
 * Reads files through platform::ReadBounded with a size limit, either refusing a longer file
 * (ReadAll, ReadLines) or keeping only its head (ReadHead), and turns the bytes into lines or into
 * CR LF text. AtomicWriter hands bytes to a WholeFileWriter, and WriteText and WriteLine convert
 * LF to CR LF first. A failed append is remembered by that writer, so the one-call writers check
 * only Open and Commit.
 */
#include "core/TextFile.h"

#include "core/BoundedRead.h"

#include <algorithm>

namespace textfile {

namespace {

// The program's own files: no size is set from outside.
constexpr std::size_t kOwnFileLimit = std::size_t(-1) - 1;

// A read that is not Ok yields nullopt, whatever bytes it holds; otherwise the bytes are moved out
// of the by-value argument.
std::optional<std::string> BytesOf(platform::BoundedBytes read) {
    if (!read.Ok())
        return std::nullopt;
    return std::move(read.bytes);
}

} // namespace

std::optional<std::string> ReadAll(const std::string& path) {
    return ReadAll(path, kOwnFileLimit);
}

std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes, platform::AtLink atLink) {
    return BytesOf(platform::ReadBounded(path, maxBytes, atLink));
}

std::optional<std::string> ReadHead(const std::string& path, std::size_t maxBytes, platform::AtLink atLink) {
    return BytesOf(platform::ReadBounded(path, maxBytes, atLink, platform::BoundedReader::Longer::Cut));
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    lines.reserve(std::size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    // The loop stops once start reaches the end, so a text ending in LF gives no empty last line:
    // "a\r\nb\n" gives "a" and "b", while "a\n\nb" gives "a", "" and "b".
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        std::size_t end = lf;
        // The end > start test keeps the CR check inside this line: for an empty line it would
        // otherwise look at the previous line's LF or, at the very start, before the text.
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
    return ReadLines(path, kOwnFileLimit);
}

std::optional<std::vector<std::string>> ReadLines(const std::string& path, std::size_t maxBytes,
                                                  platform::AtLink atLink) {
    auto data = ReadAll(path, maxBytes, atLink);
    if (!data)
        return std::nullopt;
    return SplitLines(*data);
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    // The extra sixteenth only sizes the buffer ahead; a text with more LFs just makes the string
    // grow.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

AtomicWriter::AtomicWriter(std::string targetPath) : writer_(std::move(targetPath)) {}

bool AtomicWriter::Open() {
    return writer_.Open();
}

void AtomicWriter::Write(std::string_view bytes) {
    writer_.Append(bytes);
}

void AtomicWriter::WriteText(std::string_view text) {
    Write(ToCrLf(text));
}

void AtomicWriter::WriteLine(std::string_view line) {
    WriteText(line);
    // "x\ny" is written as "x\r\ny\r\n".
    Write("\r\n");
}

bool AtomicWriter::Commit() {
    return writer_.Commit();
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    AtomicWriter w(path);
    if (!w.Open())
        return false;
    // Write's result is not needed here: a failed append makes Commit's flush fail, so Commit
    // returns false.
    w.Write(bytes);
    return w.Commit();
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text) {
    AtomicWriter w(path);
    if (!w.Open())
        return false;
    w.WriteText(text);
    return w.Commit();
}

} // namespace textfile
