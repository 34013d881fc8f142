#include "files/SafetyNetNames.h"

#include <cctype>

#include "text/BoundedText.h"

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

bool IsSafetyNetFileName(const char *name) {
    if (!name) return false;
    for (std::size_t i = 0; kPrefix[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '\0' || std::tolower(c) != std::tolower(static_cast<unsigned char>(kPrefix[i]))) return false;
    }
    return true;
}
