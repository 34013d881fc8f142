// `zrf check`: every way a file falls short of what the recorder writes and a replayer
// expects, each named by the record index or the byte offset where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TextBuffer.h"
#include "files/RecordingReader.h"

namespace zrf {

enum class Problem {
    CannotRead, Empty, ShortHeader, HeaderSize, RecordSize, Version, Type, RateNotFinite,
    PathUnterminated, PartialRecord, AllZero, NotFinite, LatitudeRange, LongitudeRange, AltitudeRange,
    AngleRange, TimeOutsideDay, TimeBackwards, Jump,
};
constexpr std::size_t kProblemKinds = static_cast<std::size_t>(Problem::Jump) + 1;

struct Finding {
    Problem kind;
    std::int64_t record = -1;     // -1: not about one record
    std::uint64_t offset = 0;     // where in the file
    std::string why;
};

struct CheckReport {
    // A file with thousands of bad records names the first few of each kind and counts the rest.
    static constexpr std::size_t kShownPerKind = 10;
    std::vector<Finding> shown;
    std::size_t count[kProblemKinds] = {};
    std::size_t records = 0;
    bool valid() const;
    std::size_t recordProblems() const;   // problems of single records, not of the header or the file
    void add(Finding finding);
};

CheckReport CheckRecording(const Recording &recording);
// Why a header is not a recording's (its sizes, version or type, as check says it); empty when it is.
std::string HeaderRefusal(const ZPR_ZephraneConfig &header);
// The file as read: a reader failure (no file, a folder, unreadable) is a finding too, saying why.
CheckReport CheckRead(const ReadResult &read, const std::string &why);

// "FILE: record 12 at offset 2008: latitude is NaN" lines, or "FILE: valid, 84 records".
void AppendCheckReport(TextBuffer &out, const std::string &file, const CheckReport &report);

}  // namespace zrf
