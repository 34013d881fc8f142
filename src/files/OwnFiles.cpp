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

bool IsSafetyNetSlotName(const char *name) {
    for (int slot = 1; slot <= kSafetyNetSlots; ++slot)
        for (const char *extension : kSafetyNetExtensions) {
            char own[64];
            if (SlotName(own, sizeof own, slot, extension) && EqualsIgnoringCase(name, own)) return true;
        }
    return false;
}

}  // namespace

int SafetyNetFileName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "bin"); }
int SafetyNetTempName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "tmp"); }
int SafetyNetRetiredName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "old"); }

bool IsOwnFileName(const char *name) {
    if (!name) return false;
    return EqualsIgnoringCase(name, kSettingsFileName) || EqualsIgnoringCase(name, kLogFileName) ||
           EqualsIgnoringCase(name, kBatchListFileName) || IsSafetyNetSlotName(name) || IsReplacementCopyName(name);
}
