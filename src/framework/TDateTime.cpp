/*
 * Keeps a date and time as six plain fields and does its day arithmetic by turning the date into a
 * day number and back. Add works on a copy and passes overflow up from seconds to minutes, hours
 * and days, and from months to years. Text comes in at fixed positions through Set_DateText and
 * Set_TimeText and goes out through Get_String, which cuts a template into runs of one letter. The
 * setters check no ranges, so the name lookups guard their own index. Language, a global, picks
 * the names that Get_String writes.
 */
#include "framework/TDateTime.h"

#include "platform/system/system.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>

// Three letters to a month with no gaps: Set_DateText divides the place of a match by 3 to get the
// month, so order and width must hold.
const char* const MonthList = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
int Language = lngEnglish;

// The first index is Language (0 English, 1 French), the second is Month - 1.
const char* const txtMonth_Abbrv[2][12] = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Janv", "F vr", "Mars", "Avr", "Mai", "Juin", "Juil", "Ao t", "Sept", "Oct", "Nov", "D c"}};
const char* const txtMonth_Full[2][12] = {{"January", "February", "March", "April", "May", "June", "July",
                                           "August", "September", "October", "November", "December"},
                                          {"Janvier", "F vrier", "Mars", "Avril", "Mai", "Juin", "Juillet",
                                           "Ao t", "Septembre", "Octobre", "Novembre", "D cembre"}};
// The second index is the result of WeekDay, so the rows must begin with Sunday.
const char* const txtDay_Abbrv[2][7] = {{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
                                        {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"}};
const char* const txtDay_Full[2][7] = {
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"}};

namespace {
namespace date_time_cpp {

// Leading digits of text from a 0-based position; 0 when there are none or the text is shorter.
int NumberAt(const std::string& text, size_t from, size_t count = std::string::npos) {
    // substr throws when its start lies past the end, so text that is too short is answered first.
    if (from >= text.size()) return 0;
    // atoi stops at the first character that is not a digit, so "05:09" reads as 5 and callers may
    // leave count open.
    return std::atoi(text.substr(from, count).c_str());
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// Names of a table, or "" for an index outside it (a month or week day out of range).
template <size_t N> std::string NameAt(const char* const (&table)[N], int index) {
    return (index >= 0 && index < int(N)) ? table[index] : "";
}

// Date arithmetic runs in 64 bits; a result beyond int (a date millions of years away) stops at
// its limit instead of wrapping.
int Saturate(int64_t value) {
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The name tables have one row per language; a Language outside them reads English.
int LanguageRow() {
    return (Language == lngEnglish || Language == lngFrench) ? Language : lngEnglish;
}

// Seconds since midnight: 14:05:09 gives 50400 + 300 + 9 = 50709.
int64_t TimeOfDay(const TDateTime& d) {
    return int64_t(d.Hour) * 3600 + int64_t(d.Minute) * 60 + d.Second;
}

// Adds amount to one field of period `period` (months count 1..period), carrying whole periods
// into the next larger unit.
void AddCarried(TDateTime& d, int& field, int amount, int period, int lowest, const std::string& carryUnit) {
    // Whole periods go to the carry unit first; the rest is added to the field, which may then
    // pass its range once more. November plus 14 months: q is 1, the month becomes 13, and the
    // second carry turns that into January, two years on in total.
    int q = amount / period;
    if (q != 0) {
        d = *TDateTime::Add(carryUnit, q, d);
        field += amount % period;
    } else {
        field += amount;
    }
    // NOTE: only a field grown past its range is carried; one taken below its lowest value stays.
    if (field - lowest >= period) {
        int whole = (field - lowest) / period;
        field -= whole * period;
        d = *TDateTime::Add(carryUnit, whole, d);
    }
}

} // namespace date_time_cpp
} // namespace

int TDateTime::compare(const TDateTime& other) const {
    // Two day numbers that fit an int can differ by more than an int holds, hence the 64-bit
    // subtraction. The time of day decides when the days are equal.
    int64_t days = int64_t(Conv_Date2Julian(*this)) - Conv_Date2Julian(other);
    return date_time_cpp::Saturate(
        days != 0 ? days : date_time_cpp::TimeOfDay(*this) - date_time_cpp::TimeOfDay(other));
}

TDateTimeRef TDateTime::Create() {
    return std::make_shared<TDateTime>();
}

TDateTimeRef TDateTime::Add(const std::string& unit, int amount, const TDateTime& date) {
    TDateTimeRef copy;
    // copy is still null here, so Copy allocates a new object and the caller's date stays
    // unchanged.
    date.Copy(copy);
    TDateTime& d = *copy;
    if (unit == "Y") {
        d.Year += amount;
    } else if (unit == "D") {
        // Going through the day number handles month ends and negative amounts without special
        // cases. The conversion back writes just the date fields, so the time of day is kept.
        Conv_Julian2Date(date_time_cpp::Saturate(int64_t(Conv_Date2Julian(d)) + amount), d);
    } else if (unit == "M") {
        int month = d.Month;
        // A carry replaces d whole while the new month is kept in the local, so the local has to
        // be written back afterwards. The units below work the same way.
        date_time_cpp::AddCarried(d, month, amount, 12, 1, "Y");
        d.Month = month;
    } else if (unit == "H") {
        int hour = d.Hour;
        date_time_cpp::AddCarried(d, hour, amount, 24, 0, "D");
        d.Hour = hour;
    } else if (unit == "N") {
        int minute = d.Minute;
        date_time_cpp::AddCarried(d, minute, amount, 60, 0, "H");
        d.Minute = minute;
    } else if (unit == "S") {
        int second = d.Second;
        // A carry can climb the whole chain: 23:59:59 plus 1 second makes second 60, then minute
        // 60, then hour 24, and ends as 00:00:00 on the next day.
        date_time_cpp::AddCarried(d, second, amount, 60, 0, "N");
        d.Second = second;
    }
    return copy;
}

int TDateTime::Diff(const std::string& unit, const TDateTime& first, const TDateTime& second) {
    int64_t days = int64_t(Conv_Date2Julian(second)) - Conv_Date2Julian(first);
    // Years and months compare the fields alone, so 31 December to 1 January counts as 1 year and
    // also as 1 month (12 + 1 - 12).
    int64_t years = int64_t(second.Year) - first.Year;
    // Minutes play no part in the hours, nor seconds in the minutes: 10:59 to 11:00 is 1 hour. The
    // "S" unit takes the full time of day into account.
    int64_t hours = days * 24 + (int64_t(second.Hour) - first.Hour);
    if (unit == "Y") return date_time_cpp::Saturate(years);
    if (unit == "M") return date_time_cpp::Saturate(years * 12 + (int64_t(second.Month) - first.Month));
    if (unit == "D") return date_time_cpp::Saturate(days);
    if (unit == "H") return date_time_cpp::Saturate(hours);
    if (unit == "N") return date_time_cpp::Saturate(hours * 60 + (int64_t(second.Minute) - first.Minute));
    if (unit == "S")
        return date_time_cpp::Saturate(days * 86400 + date_time_cpp::TimeOfDay(second) -
                                       date_time_cpp::TimeOfDay(first));
    return 0;
}

std::string TDateTime::Get_String(const TDateTime& date, const std::string& tmpl) {
    std::string out;
    size_t i = 0;
    while (i < tmpl.size()) {
        size_t end = i;
        while (end < tmpl.size() && tmpl[end] == tmpl[i])
            ++end;
        // The position passed on is 1-based and lies just past the run; the parser steps back from
        // it by count.
        out += Get_String_Parser(tmpl, tmpl[i], int(end) + 1, int(end - i), date);
        i = end;
    }
    return out;
}

std::string TDateTime::Get_String_Parser(const std::string& tmpl, char letter, int position, int count,
                                         const TDateTime& date) {
    auto F = Get_String_Parser_Formater;
    switch (letter) {
    case 'Y':
        // A run length with no meaning yields nothing, so "YYY" vanishes from the output instead
        // of being copied.
        return count == 2 ? F(date.Year, 2) : count == 4 ? F(date.Year, 4) : "";
    case 'M':
        if (count == 1) return std::to_string(date.Month);
        if (count == 2) return F(date.Month, 2);
        // A month of 0 becomes index -1 here, which NameAt answers with an empty name.
        if (count == 3)
            return date_time_cpp::NameAt(txtMonth_Abbrv[date_time_cpp::LanguageRow()], date.Month - 1);
        if (count == 4)
            return date_time_cpp::NameAt(txtMonth_Full[date_time_cpp::LanguageRow()], date.Month - 1);
        return "";
    case 'D':
        if (count == 1) return std::to_string(date.Day);
        if (count == 2) return F(date.Day, 2);
        if (count == 3)
            return date_time_cpp::NameAt(txtDay_Abbrv[date_time_cpp::LanguageRow()], WeekDay(date));
        if (count == 4)
            return date_time_cpp::NameAt(txtDay_Full[date_time_cpp::LanguageRow()], WeekDay(date));
        return "";
    case 'H':
    case 'N':
    case 'S': {
        int value = letter == 'H' ? date.Hour : letter == 'N' ? date.Minute : date.Second;
        return count == 1 ? std::to_string(value) : count == 2 ? F(value, 2) : "";
    }
    default:
        // Other characters are copied as they stand. In "YYYY-MM" the dash has position 6 and
        // count 1, so the copy starts at index 4.
        return tmpl.substr(size_t(position - 1 - count), size_t(count));
    }
}

// Pads with zeros or keeps the last digits to reach the exact width: 7 at width 2 gives "07", 2026
// at width 2 gives "26".
std::string TDateTime::Get_String_Parser_Formater(int value, int width) {
    if (width <= 0) return "";
    std::string s = std::to_string(value);
    if (int(s.size()) < width) return std::string(size_t(width) - s.size(), '0') + s;
    return s.substr(s.size() - size_t(width));
}

int TDateTime::Conv_Date2Julian(const TDateTime& d) {
    int64_t y = d.Year, m = d.Month;
    // The division (m - 9) / 7 truncates to -1 for January and February and to 0 from March on, so
    // a leap day counts from March. 1 January 2000 gives 734000 - 12250 + 30 + 1 + 1729777 =
    // 2451558.
    return date_time_cpp::Saturate(367 * y - (7 * (y + 5001 + (m - 9) / 7)) / 4 + (275 * m) / 9 + d.Day +
                                   1729777);
}

int TDateTime::Conv_Julian2Date(int dayNumber, TDateTime& date) {
    int64_t j = int64_t(dayNumber) + 1402;
    // A block of four years has 1461 days; k counts the blocks and l is the day within one,
    // starting at 1.
    int64_t k = (j - 1) / 1461;
    int64_t l = j - 1461 * k;
    // On the last day of a block 1460 / 365 is 4; taking off l / 1461 keeps that day in year 3.
    int64_t n = (l - 1) / 365 - l / 1461;
    int64_t i = l - 365 * n + 30;
    // Months run from March here, so January and February come out as 11 and 12 and move to the
    // next year below. For day number 2451558, l is 1402, n is 3, i is 337 and m is 11, which
    // gives 1 January 2000.
    int64_t m = (80 * i) / 2447;
    date.Day = int(i - (2447 * m) / 80);
    i = m / 11;
    date.Month = int(m + 2 - 12 * i);
    date.Year = date_time_cpp::Saturate(4 * k + n + i - 4716);
    return 0;
}

int TDateTime::WeekDay(const TDateTime& d) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the year's end. 9 December 2026 gives (9 + 25 + 2026 + 506 - 20 + 5) % 7 = 3, a
    // Wednesday.
    int64_t m = d.Month < 3 ? int64_t(d.Month) + 12 : d.Month;
    int64_t y = d.Month < 3 ? int64_t(d.Year) - 1 : d.Year;
    return int((d.Day + (13 * m - 27) / 5 + y + y / 4 - y / 100 + y / 400) % 7);
}

int TDateTime::Copy(TDateTimeRef& target) const {
    // An existing target is overwritten in place, so other holders of that pointer see the new
    // values.
    if (!target) target = Create();
    target->Set_DateTimeSerial(Year, Month, Day, Hour, Minute, Second);
    return 0;
}

int TDateTime::Set_DateSerial(int year, int month, int day) {
    Year = year;
    Month = month;
    Day = day;
    return 0;
}

int TDateTime::Set_TimeSerial(int hour, int minute, int second) {
    Hour = hour;
    Minute = minute;
    Second = second;
    return 0;
}

int TDateTime::Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second) {
    Set_TimeSerial(hour, minute, second);
    return Set_DateSerial(year, month, day);
}

int TDateTime::Set_DateText(const std::string& date) {
    Day = date_time_cpp::NumberAt(date, 0, 2);
    size_t found =
        std::string(MonthList).find(date_time_cpp::Upper(date.size() >= 6 ? date.substr(3, 3) : ""));
    int position = found == std::string::npos ? 0 : int(found) + 1; // 1-based, 0 when absent
    // "DEC" is found at index 33, so position is 34 and 34 / 3 + 1 is 12. A name that is not in
    // the list leaves position 0 and reads as January.
    Month = position / 3 + 1;
    Year = date_time_cpp::NumberAt(date, date.size() >= 4 ? date.size() - 4 : 0);
    return 0;
}

int TDateTime::Set_TimeText(const std::string& time) {
    Hour = date_time_cpp::NumberAt(time, 0, 2);
    // The places are those of "HH:MM:SS"; text that ends early leaves the missing parts at 0.
    Minute = date_time_cpp::NumberAt(time, 3);
    Second = date_time_cpp::NumberAt(time, 6);
    return 0;
}

int TDateTime::Set_DateCurrent() {
    return Set_DateText(platform::CurrentDate());
}
int TDateTime::Set_TimeCurrent() {
    return Set_TimeText(platform::CurrentTime());
}

int TDateTime::Set_DateTimeCurrent() {
    std::string date, time;
    platform::CurrentDateTime(date, time); // one reading, so both halves are of the same moment
    Set_DateText(date);
    return Set_TimeText(time);
}

int TDateTime::Debug_PrintDate() const {
    platform::Print(std::to_string(Year) + "/" + std::to_string(Month) + "/" + std::to_string(Day) + "  " +
                    std::to_string(Hour) + ":" + std::to_string(Minute) + ":" + std::to_string(Second));
    return 0;
}

namespace {
namespace date_time_cpp {

// French, German and Spanish names by upper-cased English abbreviation.
struct TMonthNames {
    const char* key;
    const char* french;
    const char* german;
    const char* spanish;
};
// Keys must be upper case and three letters long: FindMonth upper-cases its argument and compares
// the whole string, so "December" finds nothing.
const TMonthNames monthNames[] = {
    {"JAN", "Janv", "Jan", "Ene"},  {"FEB", "F vr", "Feb", "Feb"}, {"MAR", "Mars", "M rz", "Mar"},
    {"APR", "Avr", "April", "Abr"}, {"MAY", "Mai", "Mai", "May"},  {"JUN", "Juin", "Juni", "Jun"},
    {"JUL", "Juil", "Juli", "Jul"}, {"AUG", "Ao t", "Aug", "Ago"}, {"SEP", "Sept", "Sept", "Sep"},
    {"OCT", "Oct", "Okt", "Oct"},   {"NOV", "Nov", "Nov", "Nov"},  {"DEC", "D c", "Dez", "Dic"},
};

const TMonthNames* FindMonth(const std::string& month) {
    std::string key = Upper(month);
    for (const auto& names : monthNames)
        if (key == names.key) return &names;
    return nullptr;
}

std::string TranslateDate(const std::string& date, std::string (*month)(const std::string&)) {
    auto part = [&](size_t from, size_t count) { return from < date.size() ? date.substr(from, count) : ""; };
    // "09 Dec 2026" splits into "09 ", "Dec" and " 2026", and in German becomes "09 Dez 2026". An
    // unknown month drops out while the spaces around it stay.
    return part(0, 3) + month(part(3, 3)) + part(6, 5);
}

} // namespace date_time_cpp
} // namespace

std::string ccMonthToFrench(const std::string& month) {
    const date_time_cpp::TMonthNames* names = date_time_cpp::FindMonth(month);
    return names ? names->french : "";
}

std::string ccMonthToGerman(const std::string& month) {
    const date_time_cpp::TMonthNames* names = date_time_cpp::FindMonth(month);
    return names ? names->german : "";
}

std::string ccMonthToSpanish(const std::string& month) {
    const date_time_cpp::TMonthNames* names = date_time_cpp::FindMonth(month);
    return names ? names->spanish : "";
}

std::string ccCurrentDateToFrench(const std::string& date) {
    return date_time_cpp::TranslateDate(date, ccMonthToFrench);
}
std::string ccCurrentDateToGerman(const std::string& date) {
    return date_time_cpp::TranslateDate(date, ccMonthToGerman);
}
std::string ccCurrentDateToSpanish(const std::string& date) {
    return date_time_cpp::TranslateDate(date, ccMonthToSpanish);
}

std::string ccTimeTo12Hour(const std::string& time) {
    int h = date_time_cpp::NumberAt(time, 0, 2);
    int h12 = h < 12 ? h : h - 12;
    // Both midnight (0) and noon (12 - 12) arrive here as 0.
    if (h12 == 0) h12 = 12;
    // The rest is copied from index 2, so the hour must have two digits: "14:05:09" gives
    // "2:05:09pm".
    return std::to_string(h12) + (time.size() > 2 ? time.substr(2) : "") + (h < 12 ? "am" : "pm");
}
