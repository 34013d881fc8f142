// What a file name means to the platform's file system, where that differs from its text.
#pragma once

// 0 when the platform would open a different file than the name says: Windows drops blanks and
// dots at the end of each part of a path, so there "a.zrf " opens a.zrf. Elsewhere always 1.
int NameKeptAsWritten(const char *name);
