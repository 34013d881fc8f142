#ifdef _WIN32

#include "platform/DebugCapture.h"

#include <windows.h>

#include <cstring>
#include <mutex>

namespace xphost {

namespace {

std::mutex g_lock;
std::string *g_sink = nullptr;
void *g_handler = nullptr;

#ifndef DBG_PRINTEXCEPTION_WIDE_C
#define DBG_PRINTEXCEPTION_WIDE_C 0x4001000AL
#endif

// OutputDebugStringA raises DBG_PRINTEXCEPTION_C with {length including NUL, text}.
// Windows 10's OutputDebugStringW raises the wide form first with the ANSI copy in [2], [3].
// Continuing execution is what a debugger does: the call returns and nothing else sees it.
LONG CALLBACK onDebugOutput(EXCEPTION_POINTERS *info) {
    const EXCEPTION_RECORD *rec = info->ExceptionRecord;
    const char *text = nullptr;
    ULONG_PTR length = 0;
    if (rec->ExceptionCode == DBG_PRINTEXCEPTION_C && rec->NumberParameters >= 2) {
        length = rec->ExceptionInformation[0];
        text = reinterpret_cast<const char *>(rec->ExceptionInformation[1]);
    } else if (rec->ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C && rec->NumberParameters >= 4) {
        length = rec->ExceptionInformation[2];
        text = reinterpret_cast<const char *>(rec->ExceptionInformation[3]);
    } else {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_sink && text) g_sink->append(text, strnlen(text, length));
    return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

void installDebugOutputCapture(std::string *sink) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_sink = sink;
    if (!g_handler) g_handler = AddVectoredExceptionHandler(1, onDebugOutput);
}

void removeDebugOutputCapture() {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_handler) RemoveVectoredExceptionHandler(g_handler);
    g_handler = nullptr;
    g_sink = nullptr;
}

}  // namespace xphost

#endif
