// Names compared as Windows compares file names, ASCII letters without case: the recorder's own
// files must be recognised however a user or another system spelled them.
#pragma once

bool EqualsIgnoringCase(const char *a, const char *b);
bool StartsWithIgnoringCase(const char *text, const char *prefix);
