#include "files/DataFolderListing.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "files/DataDirectory.h"
#include "files/OwnFiles.h"
#include "files/SafeFileName.h"
#include "platform/XPlaneSdk.h"

namespace {

// The first listing's room: a full list and a thousand other entries (the recorder's own files,
// whatever else the pilot keeps there), so a folder the list can hold is read in one call.
constexpr int kFirstAskEntries = kListingLimit + 1000;
constexpr int kGrowthEntries = 100;            // names that may arrive between two listings
constexpr int kMostEntries = 10 * kListingLimit;   // a folder is never read past this many names
constexpr int kNameRoom = static_cast<int>(kLongestFileName) + 1;   // the longest file name and its NUL

// The folder's names from its first entry, with room for `entries` names of the longest length
// a file name has; false when that room cannot be had. The room is reserved, not touched: only
// the bytes the names fill are ever paged in.
bool AskFolder(const char *folder, int entries, FolderAnswer &answer) {
    const int indexSlots = entries + 1;   // and the closing null
    const int nameBytes = indexSlots * kNameRoom;
    answer.names.reset(new (std::nothrow) char[static_cast<std::size_t>(nameBytes)]);
    answer.index.reset(new (std::nothrow) char *[static_cast<std::size_t>(indexSlots)]);
    if (!answer.names || !answer.index) return false;
    XPLMGetDirectoryContents(folder, 0, answer.names.get(), nameBytes, answer.index.get(), indexSlots,
                             &answer.total, &answer.returned);
    answer.returned = std::max(0, std::min(answer.returned, indexSlots));
    return true;
}

int MatchingNames(const FolderAnswer &answer, const char *extension) {
    int matching = 0;
    for (int i = 0; i < answer.returned; ++i)
        if (answer.index[i] && IsListedName(answer.index[i], extension)) ++matching;
    return matching;
}

}  // namespace

bool IsListedName(const char *name, const char *extension) {
    const char *dot = std::strchr(name, '.');
    return dot && std::strcmp(dot, extension) == 0 && !IsOwnFileName(name);
}

bool ReadDataFolder(const char *directory, const char *extension, FolderAnswer &answer) {
    // The SDK wants the folder without its trailing separator.
    char folder[512];
    FolderWithoutSeparator(folder, sizeof folder, directory);
    if (folder[0] == '\0') return false;   // no data directory: an empty path would list somewhere else
    if (!AskFolder(folder, kFirstAskEntries, answer)) return false;
    // Every call enumerates the whole folder, so a folder the first answer did not hold is asked
    // for once more, whole, rather than page by page.
    if (answer.returned < answer.total && MatchingNames(answer, extension) < kListingLimit) {
        FolderAnswer whole;
        if (AskFolder(folder, std::min(answer.total + kGrowthEntries, kMostEntries), whole)) answer = std::move(whole);
    }
    return true;
}
