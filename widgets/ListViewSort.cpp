/*
 * Sorts list rows by one column's text. The constructor copies each row's item data and text into
 * a record and puts the record's address in the row's item data. This lets CompareItems, which the
 * list calls with two rows' item data, read the texts. Sort packs the kind and direction into one
 * signed parameter, and the destructor gives each row its own data back.
 */
#include "widgets/ListViewSort.h"

#include <optional>

#include "core/Ascii.h"
#include "core/CrtNumber.h"

namespace widgets {

namespace {

// Counts days with (1970, 1, 1) as day 0, in 400-year eras that start the year in March so the
// leap day falls at the year's end. (1970, 1, 1) becomes year 1969, era 4, day of era 135080, and
// 4*146097 + 135080 - 719468 = 0.
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads digits at pos; false when there are none or too many.
bool ReadNumber(const std::string& s, std::size_t& pos, int& value, std::size_t maxDigits = 4) {
    std::size_t start = pos;
    value = 0;
    // The digit cap stops the loop, and a digit left after it fails the read: "12345" with the
    // default cap of 4 reads 1234, then returns false.
    while (pos < s.size() && ascii::IsDigit(s[pos]) && pos - start < maxDigits)
        value = value * 10 + (s[pos++] - '0');
    return pos > start && !(pos < s.size() && ascii::IsDigit(s[pos]));
}

bool ReadDate(const std::string& s, std::size_t& pos, int& y, int& m, int& d) {
    int a, b, c;
    if (!ReadNumber(s, pos, a) || pos >= s.size())
        return false;
    const char sep = s[pos];
    if (sep != '/' && sep != '-' && sep != '.')
        return false;
    ++pos;
    if (!ReadNumber(s, pos, b) || pos >= s.size() || s[pos] != sep)
        return false;
    ++pos;
    const std::size_t yearStart = pos;
    if (!ReadNumber(s, pos, c))
        return false;
    // A first number above 31 can only be a year, so the order is year-month-day. Otherwise it is
    // month-day-year, where a one- or two-digit year below 30 gets 2000 added and any other gets
    // 1900, so "1/2/95" falls in 1995.
    if (a > 31) { // year first
        y = a, m = b, d = c;
    } else {
        m = a, d = b, y = c;
        if (pos - yearStart <= 2)
            y += y < 30 ? 2000 : 1900; // two-digit years as the runtime reads them
    }
    return m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

bool ReadTime(const std::string& s, std::size_t& pos, int& seconds) {
    int h, mi, se = 0;
    if (!ReadNumber(s, pos, h, 2) || pos >= s.size() || s[pos] != ':')
        return false;
    ++pos;
    if (!ReadNumber(s, pos, mi, 2))
        return false;
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!ReadNumber(s, pos, se, 2))
            return false;
    }
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    if (pos < s.size() && (ascii::ToUpper(s[pos]) == 'A' || ascii::ToUpper(s[pos]) == 'P')) {
        const bool pm = ascii::ToUpper(s[pos]) == 'P';
        if (pos + 1 >= s.size() || ascii::ToUpper(s[pos + 1]) != 'M' || h < 1 || h > 12)
            return false;
        pos += 2;
        // 12 AM becomes hour 0, 12 PM hour 12 and 1 PM hour 13. AM or PM after an hour outside
        // 1..12 fails.
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23 || mi > 59 || se > 59)
        return false;
    seconds = h * 3600 + mi * 60 + se;
    return true;
}

// A date, a time, or a date and a time, as the user's default (US English)
// date format writes them; seconds since 1970, nullopt when it is none.
std::optional<long long> ParseDateTime(const CString& text) {
    const std::string s = ascii::Trim(text);
    std::size_t pos = 0;
    int y = 1899, m = 12, d = 30, seconds = 0;
    const bool hasDate = ReadDate(s, pos, y, m, d);
    // ReadDate may set y, m and d before it rejects the month or day, so they and pos are reset
    // before trying a bare time, which goes on the fixed default day.
    if (!hasDate) {
        pos = 0;
        y = 1899, m = 12, d = 30;
        if (!ReadTime(s, pos, seconds))
            return std::nullopt;
    } else {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
        // After a date, a time is optional, but any other text after it makes the whole text no
        // date.
        if (pos < s.size() && !ReadTime(s, pos, seconds))
            return std::nullopt;
    }
    if (pos != s.size())
        return std::nullopt;
    return DaysFromCivil(y, m, d) * 86400 + seconds;
}

int Sign(long long v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

} // namespace

CListViewSort::CListViewSort(CListCtrl* list, int column) : m_pList(list) {
    const int count = m_pList->GetItemCount();
    m_records.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row)
        m_records.push_back({m_pList->GetItemData(row), m_pList->GetItemText(row, column)});
    // The addresses are taken only once every record is in place. reserve keeps the vector from
    // moving, and m_records must not grow while rows hold its addresses.
    for (int row = 0; row < count; ++row)
        m_pList->SetItemData(row, reinterpret_cast<DWORD_PTR>(&m_records[static_cast<std::size_t>(row)]));
}

CListViewSort::~CListViewSort() {
    const int count = m_pList->GetItemCount();
    for (int row = 0; row < count; ++row) {
        // Rows may have been reordered by the sort, so each row's record, not its index, says
        // which item data it gets back.
        const auto* record = reinterpret_cast<const ListSortRecord*>(m_pList->GetItemData(row));
        m_pList->SetItemData(row, record->dwItemData);
    }
}

BOOL CListViewSort::Sort(BOOL ascending, int nType) {
    return m_pList->SortItems(CompareItems, static_cast<DWORD_PTR>(ascending ? nType : -nType));
}

int CListViewSort::CompareItems(LPARAM item1, LPARAM item2, LPARAM sortParam) {
    // The sign of sortParam is the direction and its size is the kind, so descending by date
    // arrives as -3.
    const int sign = sortParam < 0 ? -1 : 1;
    const LPARAM kind = sortParam < 0 ? -sortParam : sortParam;
    const CString& a = reinterpret_cast<const ListSortRecord*>(item1)->strSortText;
    const CString& b = reinterpret_cast<const ListSortRecord*>(item2)->strSortText;
    switch (kind) {
    case 1:
        return Sign(static_cast<long long>(crt::Atoi(a)) - crt::Atoi(b)) * sign;
    case 2:
        return Sign(ascii::CompareNoCase(a, b)) * sign;
    case 3: {
        const auto da = ParseDateTime(a), db = ParseDateTime(b);
        if (!da || !db)
            return 0;
        // Not an order: equal instants compare as greater, as the list always did.
        return (*da < *db ? -1 : 1) * sign;
    }
    case 4:
        return (crt::Atof(b) > crt::Atof(a) ? -1 : 1) * sign;
    default:
        return 0;
    }
}

} // namespace widgets
