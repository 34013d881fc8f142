// The data folder's listing: which of its names the save-file dialog shows as recordings, read
// through the host's folder listing in one call where the folder allows. Beside the data
// folder's other rules (DataDirectory, OwnFiles); unlike them it asks the SDK.
#pragma once

#include <memory>

constexpr int kListingLimit = 20000;   // recordings a listing holds at most

// One answer of the host's listing, in buffers of the listing's own: `returned` names of the
// folder's `total`, in its order, index[i] null where the host gave none.
struct FolderAnswer {
    std::unique_ptr<char[]> names;
    std::unique_ptr<char *[]> index;
    int total = 0, returned = 0;
};

// The rest of the name from its first '.' is the extension, byte for byte, and the name is
// none of the recorder's own.
bool IsListedName(const char *name, const char *extension);

// Reads `directory` (with its trailing separator) whole: a second, whole call when the first
// did not hold every name and fewer than kListingLimit of them were listed ones, never more
// than ten listings' worth of names. false, with nothing read, when there is no directory or
// no memory for the answer; the caller takes at most kListingLimit listed names from it.
bool ReadDataFolder(const char *directory, const char *extension, FolderAnswer &answer);
