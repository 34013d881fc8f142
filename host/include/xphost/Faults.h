// SDK calls a plug-in made that X-Plane does not promise to survive: a widget call with a null,
// unknown or destroyed handle. The host still answers them the way the shipped library is seen
// to (harmlessly), but keeps one line for each, so that the test which made the call can fail
// and name it, rather than the plug-in learning to rely on luck.
#pragma once

#include <string>
#include <vector>

namespace xphost {

// The widget library is process-wide, so the record is too; each simulator starts it empty.
void reportFault(const std::string &line);
const std::vector<std::string> &faults();
void clearFaults();
std::string describeFaults();   // every line, or "" when there was none

// While one lives, calls are the simulated library's own, made where the shipped library makes
// them on a widget that may be gone (a button clearing its highlight after its handler closed
// the dialog): not the plug-in's, so not recorded.
class LibrarysOwnCalls {
public:
    LibrarysOwnCalls();
    ~LibrarysOwnCalls();
    LibrarysOwnCalls(const LibrarysOwnCalls &) = delete;
    LibrarysOwnCalls &operator=(const LibrarysOwnCalls &) = delete;
};

}  // namespace xphost
