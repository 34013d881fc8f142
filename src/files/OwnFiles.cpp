#include "files/OwnFiles.h"

#include "platform/ReplaceFile.h"
#include "text/BoundedText.h"
#include "text/IgnoringCase.h"

namespace {

constexpr char kSafetyNetPrefix[] = "ZephraneRecorderSafetyNet";
constexpr char kDamagedPrefix[] = "ZephraneRecorderDamagedNet_";
constexpr char kDamagedExtension[] = ".bin";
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

bool IsDamagedSafetyNetName(const char *name) {
    if (!StartsWithIgnoringCase(name, kDamagedPrefix)) return false;
    const char *digits = name + sizeof kDamagedPrefix - 1;
    const char *end = digits;
    while (*end >= '0' && *end <= '9') ++end;
    return end != digits && EqualsIgnoringCase(end, kDamagedExtension);
}

}  // namespace

int SafetyNetFileName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "bin"); }
int SafetyNetTempName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "tmp"); }
int SafetyNetRetiredName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "old"); }

int DamagedSafetyNetName(char *name, std::size_t size, long n) {
    if (n < 1) {
        if (size > 0) name[0] = '\0';
        return 0;
    }
    return FormatText(name, size, "%s%03ld%s", kDamagedPrefix, n, kDamagedExtension);
}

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
           EqualsIgnoringCase(name, kBatchListFileName) || IsSafetyNetSlotName(name) || IsDamagedSafetyNetName(name) ||
           IsReplacementCopyName(name);
}
