#include "files/SafeFileName.h"

#include <cstring>
#include <initializer_list>

#include "platform/FileNames.h"
#include "text/IgnoringCase.h"

namespace {

// Windows opens these devices under any extension, and with blanks before it; COM and LPT take
// the superscript digits too.
bool IsWindowsDeviceName(const char *name) {
    const char *dot = std::strchr(name, '.');
    std::size_t length = dot ? static_cast<std::size_t>(dot - name) : std::strlen(name);
    while (length > 0 && name[length - 1] == ' ') --length;
    char base[8];
    if (length < 3 || length >= sizeof base) return false;
    std::memcpy(base, name, length);
    base[length] = '\0';
    for (const char *device : {"CON", "PRN", "AUX", "NUL"})
        if (EqualsIgnoringCase(base, device)) return true;
    if (!StartsWithIgnoringCase(base, "COM") && !StartsWithIgnoringCase(base, "LPT")) return false;
    const char *digit = base + 3;
    const std::size_t digitLength = length - 3;
    return (digitLength == 1 && *digit >= '1' && *digit <= '9') || IsSuperscriptOneToThree(digit, digitLength);
}

// A name Windows would not keep as given; refused for new recordings on every system.
const char *UnportableFileNameReason(const char *name) {
    const std::size_t length = std::strlen(name);
    if (length > 0 && (name[length - 1] == ' ' || name[length - 1] == '.'))
        return "A File Name may not end in a blank or a dot";
    if (IsWindowsDeviceName(name)) return "A File Name may not be a device such as NUL or COM1";
    return nullptr;
}

}  // namespace

int CompleteDataFileName(char *name, std::size_t size) {
    const char *suffix = !std::strchr(name, '.') ? ".zrf" : !std::strstr(name, ".zrf") ? "zrf" : "";
    const std::size_t length = std::strlen(name), added = std::strlen(suffix);
    if (length + added + 1 > size) return 0;
    std::memcpy(name + length, suffix, added + 1);
    return 1;
}

const char *UnsafeFileNameReason(const char *name) {
    // ':' counts everywhere: on Windows it names a drive or a stream, and a recording made on
    // one platform is named the same on the other.
    if (std::strpbrk(name, "/\\:")) return "A File Name may not hold / \\ or :";
    for (const char *c = name; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7f) return "A File Name may not hold control characters";
    }
    // Without separators the only ".." component is the whole name (and "." the folder itself).
    if (std::strcmp(name, "..") == 0 || std::strcmp(name, ".") == 0) return "A File Name may not be . or ..";
    return nullptr;
}

const char *ReservedFileNameReason(const char *name) {
    if (std::strlen(name) > kLongestFileName) return kFileNameTooLong;
    return UnportableFileNameReason(name);
}

const char *UndeletableFileNameReason(const char *name) {
    const char *reason = ReservedFileNameReason(name);
    const bool itsOwnFileHere = NameKeptAsWritten(name) && !(kDeviceNamesOpenDevices && IsWindowsDeviceName(name));
    return reason == kFileNameTooLong || !itsOwnFileHere ? reason : nullptr;
}
