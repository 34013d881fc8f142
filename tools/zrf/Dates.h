// Dates for recordings, which hold zulu seconds of the day only: calendar arithmetic, the
// --date option, a file's modification time, and ISO 8601 UTC text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "TextBuffer.h"

namespace zrf {

struct CivilDate {
    int year;
    unsigned month, day;
};

constexpr double kSecondsPerDay = 86400.0;

// Days since 1970-01-01 (proleptic Gregorian calendar), both ways.
std::int64_t DaysFromCivil(CivilDate date);
CivilDate CivilFromDays(std::int64_t days);

// "YYYY-MM-DD", a real calendar day; nothing when it is not one.
std::optional<std::int64_t> ParseDate(std::string_view text);

// The file's modification time in seconds since 1970 UTC; nothing when it cannot be read.
std::optional<double> FileModifiedTime(const std::filesystem::path &file);

// The UTC time an automatic name holds ("Cessna_172SP_2026-12-24_134905", with a part's "_2" or a
// recovered copy's "_recovered", "_recovered_2" after it), in seconds since 1970; nothing when
// the stem is no automatic name.
std::optional<double> AutomaticNameTime(std::string_view stem);

// 2026-12-22T10:00:00.040Z: milliseconds when decimals is 3, whole seconds when it is 0.
void AppendIsoTime(TextBuffer &out, double unixSeconds, int decimals = 3);
// 2026-12-22
void AppendIsoDate(TextBuffer &out, std::int64_t days);
// 10:00:00.0 (the time of day) with one decimal, or whole seconds.
void AppendTimeOfDay(TextBuffer &out, double secondsOfDay, int decimals = 1);

}  // namespace zrf
