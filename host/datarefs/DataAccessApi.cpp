// XPLMDataAccess over the store. Like X-Plane, every getter is NULL-safe and returns 0 for a
// handle without a reader of that type; array reads copy what exists and say how many.
#include <algorithm>
#include <cstring>

#include "state/HostState.h"

namespace {

using xphost::Dataref;
using xphost::DatarefType;

// A handle to a removed dataref behaves as X-Plane's handles to a dataref whose owner went away:
// it reads 0 and takes no writes.
Dataref *live(XPLMDataRef handle) {
    auto *r = static_cast<Dataref *>(handle);
    return r && !r->removed ? r : nullptr;
}

Dataref *ref(XPLMDataRef handle) {
    Dataref *r = live(handle);
    if (r) ++r->reads;
    return r;
}

bool scalar(const Dataref *r) {
    return r->type == DatarefType::Int || r->type == DatarefType::Float || r->type == DatarefType::Double;
}

template <class T, class Source>
int copyArray(const Source &source, T *out, int offset, int max) {
    int size = static_cast<int>(source.size());
    if (!out) return size;
    if (offset < 0 || max <= 0 || offset >= size) return 0;
    int n = std::min(max, size - offset);
    std::copy(source.begin() + offset, source.begin() + offset + n, out);
    return n;
}

template <class T, class Target>
void writeArray(Target &target, const T *in, int offset, int count) {
    int size = static_cast<int>(target.size());
    if (!in || offset < 0 || count <= 0 || offset >= size) return;
    int n = std::min(count, size - offset);
    std::copy(in, in + n, target.begin() + offset);
}

}  // namespace

extern "C" {

XPLM_API XPLMDataRef XPLMFindDataRef(const char *inDataRefName) {
    auto &s = xphost::current();
    if (!inDataRefName) return nullptr;
    s.lookups.emplace_back(inDataRefName);
    return s.datarefs.find(inDataRefName);
}

XPLM_API int XPLMCanWriteDataRef(XPLMDataRef inDataRef) {
    auto *r = live(inDataRef);
    return r && r->writable ? 1 : 0;
}

XPLM_API XPLMDataTypeID XPLMGetDataRefTypes(XPLMDataRef inDataRef) {
    auto *r = live(inDataRef);
    if (!r) return xplmType_Unknown;
    switch (r->type) {
    case DatarefType::Int: return xplmType_Int;
    case DatarefType::Float: return xplmType_Float;
    case DatarefType::Double: return xplmType_Float | xplmType_Double;   // X-Plane's doubles read as floats too
    case DatarefType::FloatArray: return xplmType_FloatArray;
    case DatarefType::IntArray: return xplmType_IntArray;
    case DatarefType::Data: return xplmType_Data;
    }
    return xplmType_Unknown;
}

XPLM_API int XPLMGetDatai(XPLMDataRef inDataRef) {
    auto *r = ref(inDataRef);
    return r && scalar(r) ? static_cast<int>(r->number) : 0;
}
XPLM_API float XPLMGetDataf(XPLMDataRef inDataRef) {
    auto *r = ref(inDataRef);
    return r && scalar(r) ? static_cast<float>(r->number) : 0.0f;
}
XPLM_API double XPLMGetDatad(XPLMDataRef inDataRef) {
    auto *r = ref(inDataRef);
    return r && scalar(r) ? r->number : 0.0;
}
XPLM_API void XPLMSetDatai(XPLMDataRef inDataRef, int inValue) {
    auto *r = live(inDataRef);
    if (r && r->writable && scalar(r)) r->number = inValue;
}
XPLM_API void XPLMSetDataf(XPLMDataRef inDataRef, float inValue) {
    auto *r = live(inDataRef);
    if (r && r->writable && scalar(r)) r->number = r->type == DatarefType::Int ? static_cast<int>(inValue) : inValue;
}
XPLM_API void XPLMSetDatad(XPLMDataRef inDataRef, double inValue) {
    auto *r = live(inDataRef);
    if (r && r->writable && scalar(r)) r->number = r->type == DatarefType::Int ? static_cast<int>(inValue) : inValue;
}

XPLM_API int XPLMGetDatavf(XPLMDataRef inDataRef, float *outValues, int inOffset, int inMax) {
    auto *r = ref(inDataRef);
    if (!r || r->type != DatarefType::FloatArray) return 0;
    return copyArray(r->floats, outValues, inOffset, inMax);
}
XPLM_API void XPLMSetDatavf(XPLMDataRef inDataRef, float *inValues, int inoffset, int inCount) {
    auto *r = live(inDataRef);
    if (r && r->writable && r->type == DatarefType::FloatArray) writeArray(r->floats, inValues, inoffset, inCount);
}
XPLM_API int XPLMGetDatavi(XPLMDataRef inDataRef, int *outValues, int inOffset, int inMax) {
    auto *r = ref(inDataRef);
    if (!r || r->type != DatarefType::IntArray) return 0;
    return copyArray(r->ints, outValues, inOffset, inMax);
}
XPLM_API void XPLMSetDatavi(XPLMDataRef inDataRef, int *inValues, int inoffset, int inCount) {
    auto *r = live(inDataRef);
    if (r && r->writable && r->type == DatarefType::IntArray) writeArray(r->ints, inValues, inoffset, inCount);
}
XPLM_API int XPLMGetDatab(XPLMDataRef inDataRef, void *outValue, int inOffset, int inMaxBytes) {
    auto *r = ref(inDataRef);
    if (!r || r->type != DatarefType::Data) return 0;
    return copyArray(r->bytes, static_cast<std::uint8_t *>(outValue), inOffset, inMaxBytes);
}
XPLM_API void XPLMSetDatab(XPLMDataRef inDataRef, void *inValue, int inOffset, int inLength) {
    auto *r = live(inDataRef);
    if (r && r->writable && r->type == DatarefType::Data)
        writeArray(r->bytes, static_cast<const std::uint8_t *>(inValue), inOffset, inLength);
}

}  // extern "C"
