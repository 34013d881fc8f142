// The journal header's check, apart from the run and the recovery that use it, so a reader of
// journals (recovery, its fuzzer, the tests) needs nothing of the recording run.
#include <cstring>

#include "files/SafetyNetFormat.h"

namespace {

constexpr uint32_t kBasis = 2166136261u;
constexpr uint32_t kPrime = 16777619u;
constexpr std::size_t kChecked = offsetof(ZPR_SafetyNetHeader, Check);

// The prime's inverse modulo 2^32 (Newton's iteration doubles the right bits each step): each
// step of the check, (hash ^ byte) * prime, can then be undone.
constexpr uint32_t Inverse(uint32_t odd) {
    uint32_t x = odd;
    for (int i = 0; i < 5; ++i) x *= 2u - odd * x;
    return x;
}
constexpr uint32_t kPrimeInverse = Inverse(kPrime);
static_assert(kPrime * kPrimeInverse == 1u, "");

bool DiffersInOneByte(uint32_t a, uint32_t b) {
    int differing = 0;
    for (uint32_t d = a ^ b; d != 0; d >>= 8) differing += (d & 0xffu) != 0;
    return differing == 1;
}

}  // namespace

uint32_t SafetyNetCheck(const ZPR_SafetyNetHeader &header) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&header);
    uint32_t hash = kBasis;
    for (std::size_t i = 0; i < kChecked; ++i) hash = (hash ^ bytes[i]) * kPrime;
    return hash;
}

bool IsTrustedSafetyNetHeader(const ZPR_SafetyNetHeader &header) {
    return std::memcmp(header.Magic, kSafetyNetMagic, sizeof header.Magic) == 0 &&
           header.Version == kSafetyNetVersion && header.RecordSize == kRecordSize &&
           header.Check == SafetyNetCheck(header);
}

// The check is undone from its end: needed[i] is the hash that the bytes from i on turn into
// the stored check. A byte at i that alone is wrong must then be the one value that takes the
// hash of the bytes before it to needed[i + 1]: one candidate per byte, 552 in all, instead of
// trying every value at every byte.
bool MendOneDamagedByte(ZPR_SafetyNetHeader &header) {
    if (IsTrustedSafetyNetHeader(header)) return false;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&header);
    uint32_t needed[kChecked + 1];
    needed[kChecked] = header.Check;
    for (std::size_t i = kChecked; i-- > 0;) needed[i] = (needed[i + 1] * kPrimeInverse) ^ bytes[i];
    int found = 0;
    ZPR_SafetyNetHeader mended = header;
    ZPR_SafetyNetHeader candidate = header;
    candidate.Check = SafetyNetCheck(header);
    if (DiffersInOneByte(candidate.Check, header.Check) && IsTrustedSafetyNetHeader(candidate)) {
        mended = candidate;
        ++found;
    }
    uint32_t hash = kBasis;
    for (std::size_t i = 0; i < kChecked; ++i) {
        uint32_t value = (needed[i + 1] * kPrimeInverse) ^ hash;
        if (value <= 0xffu && value != bytes[i]) {
            candidate = header;
            reinterpret_cast<unsigned char *>(&candidate)[i] = static_cast<unsigned char>(value);
            if (IsTrustedSafetyNetHeader(candidate)) {
                mended = candidate;
                ++found;
            }
        }
        hash = (hash ^ bytes[i]) * kPrime;
    }
    if (found != 1) return false;
    header = mended;
    return true;
}
