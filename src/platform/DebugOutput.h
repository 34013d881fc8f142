// The platform's own debug channel, where it has one: Windows' debugger output, which tools
// such as DebugView show. Elsewhere the log's entries go to X-Plane's Log.txt instead.
#pragma once

// 1 when the platform took the text, 0 when it has no channel of its own.
int WriteToSystemDebugger(const char *text);
