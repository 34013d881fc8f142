// The journal header's check, apart from the run and the recovery that use it, so a reader of
// journals (recovery, its fuzzer, the tests) needs nothing of the recording run.
#include <cstring>

#include "files/SafetyNetFormat.h"

uint32_t SafetyNetCheck(const ZPR_SafetyNetHeader &header) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&header);
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < offsetof(ZPR_SafetyNetHeader, Check); ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

bool IsTrustedSafetyNetHeader(const ZPR_SafetyNetHeader &header) {
    return std::memcmp(header.Magic, kSafetyNetMagic, sizeof header.Magic) == 0 &&
           header.Version == kSafetyNetVersion && header.RecordSize == kRecordSize &&
           header.Check == SafetyNetCheck(header);
}
