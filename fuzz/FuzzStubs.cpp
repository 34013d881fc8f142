// What the configuration sources take from the rest of the plug-in, without the SDK or the
// host. The log calls measure their text so an unterminated buffer trips AddressSanitizer
// here instead of going unnoticed.
#include <cstring>

#include "settings/Log.h"
#include "files/DataDirectory.h"


namespace {
volatile std::size_t LoggedBytes;
}

void ResetLogFile() {}
void LogAlways(const char *text) { LoggedBytes = LoggedBytes + std::strlen(text); }
void LogToFile(const char *text, LogLevel level) { LoggedBytes = LoggedBytes + std::strlen(text) + static_cast<unsigned>(level); }
