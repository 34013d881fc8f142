#include "platform/DebugOutput.h"

#if IBM
#include <windows.h>

int WriteToSystemDebugger(const char *text) {
    OutputDebugStringA(text);
    return 1;
}
#else
int WriteToSystemDebugger(const char *) { return 0; }
#endif
