#include "xphost/Faults.h"

namespace xphost {

namespace {
std::vector<std::string> &record() {
    static std::vector<std::string> lines;
    return lines;
}
int ownCalls = 0;
}  // namespace

void reportFault(const std::string &line) {
    if (ownCalls == 0) record().push_back(line);
}

LibrarysOwnCalls::LibrarysOwnCalls() { ++ownCalls; }
LibrarysOwnCalls::~LibrarysOwnCalls() { --ownCalls; }

const std::vector<std::string> &faults() { return record(); }

void clearFaults() { record().clear(); }

std::string describeFaults() {
    std::string out;
    for (const std::string &line : record()) out += line + "\n";
    return out;
}

}  // namespace xphost
