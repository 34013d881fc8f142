// `zrf logbook`: one row per flight over folders of recordings, rebuilt from the files alone.
//
// How files become flights:
// - Each file is read and its flights found on its own (on every core); a file that cannot be
//   read, is no recording, holds no usable sample or no flight is skipped, with why.
// - Copies: files of the same aircraft whose first samples are the same bytes hold the same
//   flight (a recovered copy beside the saved file): the one with the most samples stands for
//   them, the others are listed with it.
// - Parts: a file continues the one before it (same aircraft, beginning where and after that one
//   ended, within kPartGapSeconds, where it stood, or anywhere it could have flown to when it
//   ended moving) when its name says so, `name_2` after `name` (or after
//   `name`'s recovered copy) and `name_3` after `name_2`, or when it is a recovered file
//   (`name_recovered`, `Recovered_001`); or, whatever the names, when the one before ended
//   moving faster than a taxi and it begins so within kSplitGapSeconds. The parts' samples are
//   then read as one and their flights found again, so a flight cut in the air, on the take-off
//   roll or before the taxi-in is one row with all its files.
// - A flight is from its off-block to its on-block (FlightFinder.h): touch-and-goes are landings
//   of it, a low pass or go-around no landing.
// - Rows are sorted by take-off (else off-block, else the first sample), then file name: the
//   same folder always gives the same logbook, whatever the number of cores.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Console.h"

namespace zrf {

constexpr double kPartGapSeconds = 3600.0;   // a named part may begin this long after the one before ends
constexpr double kSplitGapSeconds = 60.0;    // a flight split mid-way by hand, whatever the names

enum class LogbookFormat { Text, Csv, Json, Html };

struct LogbookOptions {
    std::vector<std::string> paths;      // folders (their .zrf files) and files; none: the current folder
    LogbookFormat format = LogbookFormat::Text;
    // The file the logbook is written to, replaced whole; empty or "-": stdout. The page's links
    // to the flights' reports are relative to its folder, on stdout to the current folder.
    std::string output;
    std::vector<std::string> airports;   // apt.dat files named with --airports
    unsigned threads = 0;                // 0: one per core
};

int RunLogbook(const LogbookOptions &options, Console &console);

// The logbook as it would be printed: the benchmark's and the tests' way in.
std::string WriteLogbook(const LogbookOptions &options, std::string *airportNotice = nullptr);

}  // namespace zrf
