// `zrf repair`: what a replayer trips over and can be put right without touching a sample.
#pragma once

#include <string>
#include <vector>

#include "Console.h"
#include "files/RecordingReader.h"

namespace zrf {

struct RepairOptions {
    std::string file, output;
    bool inPlace = false;
};
int RunRepair(const RepairOptions &options, Console &console);

struct Repaired {
    std::string bytes;                  // the file as it should be
    std::vector<std::string> changes;   // what was changed, for the user
};

// Cuts a trailing partial record, sets the header sizes, terminates an aircraft path that ran
// to the end of its field; every whole record is carried over byte for byte.
Repaired Repair(const Recording &recording);

}  // namespace zrf
