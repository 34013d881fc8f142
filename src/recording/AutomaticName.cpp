#include "recording/AutomaticName.h"

#include <cstring>

#include "files/DataDirectory.h"
#include "platform/FileChecks.h"
#include "text/BoundedText.h"
#include "text/IgnoringCase.h"

namespace {

constexpr std::size_t kLongestAircraftPart = 64;
constexpr int kMostParts = 9999;   // a folder holding them all is not worth searching further

bool KeptInName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

void AircraftPart(char (&part)[kLongestAircraftPart + 1], const char *acfFileName) {
    std::size_t length = acfFileName ? std::strlen(acfFileName) : 0;
    if (length >= 4 && EqualsIgnoringCase(acfFileName + length - 4, ".acf")) length -= 4;
    if (length > kLongestAircraftPart) length = kLongestAircraftPart;
    for (std::size_t i = 0; i < length; ++i) part[i] = KeptInName(acfFileName[i]) ? acfFileName[i] : '_';
    part[length] = '\0';
    if (length == 0) CopyText(part, sizeof part, "Aircraft");
}

}  // namespace

int FormAutomaticStem(char *stem, std::size_t size, const char *acfFileName, std::time_t utc) {
    char aircraft[kLongestAircraftPart + 1];
    AircraftPart(aircraft, acfFileName);
    const std::tm *t = std::gmtime(&utc);
    if (!t) return 0;
    return FormatText(stem, size, "%s_%04d-%02d-%02d_%02d%02d%02d", aircraft, t->tm_year + 1900, t->tm_mon + 1,
                      t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
}

void StemOfDataFileName(char *stem, std::size_t size, const char *fileName) {
    CopyText(stem, size, fileName);
    std::size_t length = std::strlen(stem);
    if (length > 4 && std::strcmp(stem + length - 4, ".zrf") == 0) stem[length - 4] = '\0';
}

int FormPartName(char *fileName, std::size_t size, const char *stem, int part) {
    if (part <= 1) return FormatText(fileName, size, "%s.zrf", stem);
    return FormatText(fileName, size, "%s_%d.zrf", stem, part);
}

int FirstFreePart(char *fileName, std::size_t size, const char *stem, int part) {
    for (; part <= kMostParts; ++part) {
        char path[512];
        if (!FormPartName(fileName, size, stem, part) || !ComposeDataPath(path, sizeof path, fileName)) return 0;
        if (NothingAtPath(path)) return part;
    }
    return 0;
}
