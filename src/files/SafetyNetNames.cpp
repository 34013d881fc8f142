#include "files/SafetyNetNames.h"

#include "text/BoundedText.h"
#include "text/IgnoringCase.h"

namespace {

constexpr char kPrefix[] = "ZephraneRecorderSafetyNet";

int SlotName(char *name, std::size_t size, int slot, const char *extension) {
    if (slot < 1 || slot > kSafetyNetSlots) {
        if (size > 0) name[0] = '\0';
        return 0;
    }
    return FormatText(name, size, "%s%d.%s", kPrefix, slot, extension);
}

}  // namespace

int SafetyNetFileName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "bin"); }
int SafetyNetTempName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "tmp"); }
int SafetyNetRetiredName(char *name, std::size_t size, int slot) { return SlotName(name, size, slot, "old"); }

bool IsSafetyNetFileName(const char *name) { return StartsWithIgnoringCase(name, kPrefix); }
