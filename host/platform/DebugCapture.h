// What a plug-in sends to the platform's debug channel, captured for tests. On Windows the
// plug-in's log goes to OutputDebugStringA as well as XPLMDebugString; with no debugger
// attached that text would vanish, so the host catches the exception OutputDebugStringA
// raises (DBG_PRINTEXCEPTION_C) with a vectored handler and appends the text to a string.
// Linux has no such channel, so there the calls do nothing.
#pragma once

#include <string>

namespace xphost {

#ifdef _WIN32
// Everything sent through OutputDebugStringA/W from now on is appended to *sink, from any
// module in the process. A second call replaces the sink; sink must outlive the capture.
void installDebugOutputCapture(std::string *sink);
void removeDebugOutputCapture();
#else
inline void installDebugOutputCapture(std::string *) {}
inline void removeDebugOutputCapture() {}
#endif

}  // namespace xphost
