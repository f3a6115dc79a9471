/*
 * Turns the gauge's directory listing into FileListItem records. ParseGaugeListing splits the text
 * at LF. ParseGaugeListingLine splits each line at its first two commas and drops a trailing CR.
 * ParseGaugeDate reads the date with small helpers that all advance one shared position p. A date
 * that fails gives time 0, and the record is kept anyway.
 */
#include "gaugelink/GaugeListing.h"

#include "core/Ascii.h"

#include <ctime>

namespace gaugelink {

namespace {

// Reads 1 to maxDigits digits at p; -1 when there is none.
int ReadNumber(std::string_view s, std::size_t& p, std::size_t maxDigits) {
    const std::size_t start = p;
    int value = 0;
    // Reading stops after maxDigits. A year "12345" reads as 1234, and the leftover "5" is then
    // taken as an hour with no ':', so the date gives 0.
    while (p < s.size() && p - start < maxDigits && ascii::IsDigit(s[p]))
        value = value * 10 + (s[p++] - '0');
    return p == start ? -1 : value;
}

bool Expect(std::string_view s, std::size_t& p, char c) {
    if (p >= s.size() || s[p] != c)
        return false;
    ++p;
    return true;
}

void SkipBlanks(std::string_view s, std::size_t& p) {
    while (p < s.size() && ascii::IsSpace(s[p]))
        ++p;
}

bool IsLeapYear(int y) {
    // The Gregorian rule: 2000 is a leap year and 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The caller must keep month within 1 to 12. The range check below tests month before calling
    // this.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The latest year the class library's time type holds.
constexpr int kLastYear = 3000;

} // namespace

std::int64_t ParseGaugeDate(std::string_view text) {
    std::size_t p = 0;
    SkipBlanks(text, p);
    const int month = ReadNumber(text, p, 2);
    if (month < 0 || !Expect(text, p, '/'))
        return 0;
    const int day = ReadNumber(text, p, 2);
    if (day < 0 || !Expect(text, p, '/'))
        return 0;
    const int year = ReadNumber(text, p, 4);
    if (year < 0)
        return 0;
    int hour = 0, minute = 0, second = 0;
    SkipBlanks(text, p);
    // A date with no time means midnight.
    if (p < text.size()) {
        hour = ReadNumber(text, p, 2);
        if (hour < 0 || !Expect(text, p, ':'))
            return 0;
        minute = ReadNumber(text, p, 2);
        if (minute < 0)
            return 0;
        if (Expect(text, p, ':')) {
            second = ReadNumber(text, p, 2);
            if (second < 0)
                return 0;
        }
        SkipBlanks(text, p);
        const std::string_view rest = text.substr(p);
        // The marker is the first two characters after the blanks, which may be fewer than two at
        // the end of the text.
        const std::string_view marker = rest.substr(0, 2);
        if (ascii::EqualsNoCase(marker, "AM") || ascii::EqualsNoCase(marker, "PM")) {
            // Converts 12-hour time: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13. An hour
            // above 12 with a marker is refused.
            if (hour > 12)
                return 0;
            if (hour == 12)
                hour = 0;
            if (ascii::EqualsNoCase(marker, "PM"))
                hour += 12;
            p += 2;
        }
        SkipBlanks(text, p);
        // Any text left after the time makes the date unreadable.
        if (p != text.size())
            return 0;
    }
    if (year < 1970 || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return 0;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime decide daylight saving for this local time.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime gives -1 when it cannot represent the time, and that becomes 0.
    return t < 0 ? 0 : std::int64_t(t);
}

FileListItem ParseGaugeListingLine(std::string_view line) {
    FileListItem item;
    const std::size_t first = line.find(',');
    std::string_view date = line;
    // Without a comma, the name and Type stay empty and the whole line is read as the date. With
    // only one comma, the name is set but the date is still the whole line.
    if (first != std::string_view::npos) {
        item.m_strName = CString(line.substr(0, first));
        const std::size_t second = line.find(',', first + 1);
        if (second != std::string_view::npos) {
            item.m_strType = CString(line.substr(first + 1, second - first - 1));
            date = line.substr(second + 1);
        }
    }
    if (!date.empty() && date.back() == '\r')
        date.remove_suffix(1);
    item.m_timeModified = ParseGaugeDate(date);
    return item;
}

std::vector<FileListItem> ParseGaugeListing(std::string_view listing) {
    std::vector<FileListItem> items;
    std::size_t p = 0;
    // A trailing LF adds no record, but an empty line between two others gives an empty record.
    while (p < listing.size()) {
        const std::size_t lf = listing.find('\n', p);
        const std::size_t end = lf == std::string_view::npos ? listing.size() : lf;
        items.push_back(ParseGaugeListingLine(listing.substr(p, end - p)));
        p = end + 1;
    }
    return items;
}

} // namespace gaugelink
