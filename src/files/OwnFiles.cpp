#include "files/OwnFiles.h"

#include "platform/ReplaceFile.h"
#include "text/BoundedText.h"
#include "text/IgnoringCase.h"

namespace {

constexpr char kSafetyNetPrefix[] = "ZephraneRecorderSafetyNet";
const char *const kSafetyNetExtensions[] = {"bin", "tmp", "old"};

int SlotName(char *name, std::size_t size, int slot, const char *extension) {
    if (slot < 1 || slot > kSafetyNetSlots) {
        if (size > 0) name[0] = '\0';
        return 0;
    }
    return FormatText(name, size, "%s%d.%s", kSafetyNetPrefix, slot, extension);
}

// Read rather than built: the listing asks this of every name in the folder, and formatting
// the 24 slot names for each would cost more than reading the folder itself.
bool IsSafetyNetSlotName(const char *name) {
    if (!StartsWithIgnoringCase(name, kSafetyNetPrefix)) return false;
    const char *rest = name + sizeof kSafetyNetPrefix - 1;
    if (rest[0] < '1' || rest[0] > '0' + kSafetyNetSlots || rest[1] != '.') return false;
    for (const char *extension : kSafetyNetExtensions)
        if (EqualsIgnoringCase(rest + 2, extension)) return true;
    return false;
}

}  // namespace

int SafetyNetFileName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "bin"); }
int SafetyNetTempName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "tmp"); }
int SafetyNetRetiredName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "old"); }

bool IsReplacementCopyName(const char *name) {
    if (!name || !StartsWithIgnoringCase(name, kReplacementPrefix)) return false;
    const char *digits = name + sizeof kReplacementPrefix - 1;
    for (int i = 0; i < kReplacementDigits; ++i) {
        const char c = digits[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    }
    return EqualsIgnoringCase(digits + kReplacementDigits, kReplacementSuffix);
}

bool IsOwnFileName(const char *name) {
    if (!name) return false;
    return EqualsIgnoringCase(name, kSettingsFileName) || EqualsIgnoringCase(name, kLogFileName) ||
           EqualsIgnoringCase(name, kBatchListFileName) || IsSafetyNetSlotName(name) || IsReplacementCopyName(name);
}
