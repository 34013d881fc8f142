#include "Dates.h"

#include <cmath>
#include <cstdint>
#include <sys/stat.h>
#include <sys/types.h>

namespace zrf {

// Howard Hinnant's days-from-civil algorithm: exact over the whole int64 range we use.
std::int64_t DaysFromCivil(CivilDate date) {
    std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (date.month + 9) % 12;
    std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t doe = days - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    unsigned day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    unsigned month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

std::optional<std::int64_t> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count, unsigned &value) {
        value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        }
        return true;
    };
    unsigned y, m, d;
    if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return std::nullopt;
    if (m < 1 || m > 12 || d < 1) return std::nullopt;
    CivilDate date{static_cast<int>(y), m, d};
    std::int64_t days = DaysFromCivil(date);
    CivilDate back = CivilFromDays(days);
    if (back.month != m || back.day != d) return std::nullopt;   // 2026-02-30
    return days;
}

std::optional<double> FileModifiedTime(const std::filesystem::path &file) {
    // stat's st_mtime is seconds since 1970 UTC on both systems; C++17's file clock has no
    // portable way to get there.
#ifdef _WIN32
    struct _stat64 info;
    if (_wstat64(file.c_str(), &info) != 0) return std::nullopt;   // UTF-16: any name
#else
    struct stat info;
    if (stat(file.c_str(), &info) != 0) return std::nullopt;
#endif
    return static_cast<double>(info.st_mtime);
}

namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// What may follow an automatic name's time: nothing, a part "_2", "_recovered", "_recovered_2".
bool NameEnding(std::string_view rest) {
    if (rest.empty()) return true;
    if (rest.substr(0, 10) == "_recovered") return NameEnding(rest.substr(10));
    return rest.size() > 1 && rest[0] == '_' && AllDigits(rest.substr(1));
}

}  // namespace

std::optional<double> AutomaticNameTime(std::string_view stem) {
    // "_YYYY-MM-DD_HHMMSS": 18 characters, the last such run in the stem.
    constexpr std::size_t kLength = 18;
    for (std::size_t at = stem.size() >= kLength ? stem.size() - kLength + 1 : 0; at-- > 0;) {
        std::string_view run = stem.substr(at, kLength);
        if (run[0] != '_' || run[11] != '_' || !AllDigits(run.substr(12, 6)) || !NameEnding(stem.substr(at + kLength)))
            continue;
        std::optional<std::int64_t> day = ParseDate(run.substr(1, 10));
        if (!day) continue;
        auto two = [&](std::size_t i) { return (run[i] - '0') * 10 + (run[i + 1] - '0'); };
        int h = two(12), m = two(14), sec = two(16);
        if (h > 23 || m > 59 || sec > 59) continue;
        return static_cast<double>(*day) * kSecondsPerDay + h * 3600.0 + m * 60.0 + sec;
    }
    return std::nullopt;
}

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr std::int64_t UnitsPerSecond(int decimals) {
    std::int64_t units = 1;
    for (int i = 0; i < decimals; ++i) units *= 10;
    return units;
}

// HH:MM:SS.fff by hand: this runs once per exported point. Instantiated for the decimals the
// exports use, the divisions are by constants; -1 takes decimals and unitsPerSecond as given.
template <int kDecimals>
void AppendClock(TextBuffer &out, std::int64_t unitsOfDay, int decimals, std::int64_t unitsPerSecond) {
    if constexpr (kDecimals >= 0) decimals = kDecimals, unitsPerSecond = UnitsPerSecond(kDecimals);
    auto units = static_cast<std::uint64_t>(unitsOfDay), perSecond = static_cast<std::uint64_t>(unitsPerSecond);
    auto seconds = static_cast<unsigned>(units / perSecond);
    std::uint64_t fraction = units % perSecond;
    char text[40];
    auto two = [&](std::size_t at, unsigned v) {
        text[at] = static_cast<char>('0' + v / 10), text[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, seconds / 3600), text[2] = ':', two(3, seconds / 60 % 60), text[5] = ':', two(6, seconds % 60);
    std::size_t n = 8;
    if (decimals > 0) {
        text[n++] = '.';
        for (int d = decimals - 1; d >= 0; --d, fraction /= 10) text[n + static_cast<std::size_t>(d)] = static_cast<char>('0' + fraction % 10);
        n += static_cast<std::size_t>(decimals);
    }
    out << std::string_view(text, n);
}

void AppendClockOf(TextBuffer &out, std::int64_t unitsOfDay, int decimals, std::int64_t unitsPerSecond) {
    switch (decimals) {
    case 0: return AppendClock<0>(out, unitsOfDay, decimals, unitsPerSecond);
    case 1: return AppendClock<1>(out, unitsOfDay, decimals, unitsPerSecond);
    case 3: return AppendClock<3>(out, unitsOfDay, decimals, unitsPerSecond);
    default: return AppendClock<-1>(out, unitsOfDay, decimals, unitsPerSecond);
    }
}

}  // namespace

void AppendIsoDate(TextBuffer &out, std::int64_t days) {
    CivilDate date = CivilFromDays(days);
    out.padded(date.year, 4) << '-';
    out.padded(date.month, 2) << '-';
    out.padded(date.day, 2);
}

void AppendIsoTime(TextBuffer &out, double unixSeconds, int decimals) {
    // Exports write a time per point, and points come in days: the date part is made once a
    // day, and a time within the day it was made for needs no division. zrf runs on one
    // thread, so one cache serves.
    static std::int64_t cachedStart = 0, cachedPerSecond = 0;   // none yet
    static char cachedDate[11];
    std::int64_t perSecond = UnitsPerSecond(decimals);
    std::int64_t perDay = 86400 * perSecond;
    // Rounded once, as a whole, so 23:59:59.9996 becomes the next day's 00:00:00.000.
    std::int64_t units = std::llround(unixSeconds * static_cast<double>(perSecond));
    if (perSecond != cachedPerSecond || units < cachedStart || units - cachedStart >= perDay) {
        std::int64_t days = FloorDiv(units, perDay);
        TextBuffer date;
        AppendIsoDate(date, days);
        date << 'T';
        if (date.size() != sizeof cachedDate) {   // a year past 9999: no cache
            out << date.view();
            AppendClockOf(out, units - days * perDay, decimals, perSecond);
            out << 'Z';
            return;
        }
        date.view().copy(cachedDate, sizeof cachedDate);
        cachedStart = days * perDay, cachedPerSecond = perSecond;
    }
    out << std::string_view(cachedDate, sizeof cachedDate);
    AppendClockOf(out, units - cachedStart, decimals, perSecond);
    out << 'Z';
}

void AppendTimeOfDay(TextBuffer &out, double secondsOfDay, int decimals) {
    std::int64_t perSecond = UnitsPerSecond(decimals);
    std::int64_t perDay = 86400 * perSecond;
    std::int64_t units = std::llround(secondsOfDay * static_cast<double>(perSecond));
    units = ((units % perDay) + perDay) % perDay;
    AppendClockOf(out, units, decimals, perSecond);
}

}  // namespace zrf
