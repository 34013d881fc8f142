// Names for recordings nobody typed: <aircraft>_<YYYY-MM-DD>_<HHMMSS>.zrf, from the user
// aircraft's file name and the computer's UTC time, and the parts "<stem>_2.zrf", "_3" ... of
// a name that is taken or of a flight longer than the buffer.
#pragma once

#include <cstddef>
#include <ctime>

// The aircraft's .acf file name without ".acf" (any case), every character outside letters,
// digits, '-' and '_' made '_', cut to 64 characters; "Aircraft" when there is none. Then
// "_YYYY-MM-DD_HHMMSS" of `utc`. 0 when `size` is too small for it.
int FormAutomaticStem(char *stem, std::size_t size, const char *acfFileName, std::time_t utc);

// The stem of a recording's file name: without a final ".zrf", or the whole name.
void StemOfDataFileName(char *stem, std::size_t size, const char *fileName);

// "<stem>.zrf" for part 1, "<stem>_<part>.zrf" after. 0 when it does not fit.
int FormPartName(char *fileName, std::size_t size, const char *stem, int part);

// The first part from `part` on whose name is free in the data directory (nothing there, not
// even a link), its name in `fileName`: 0 when none fits or the data directory is unusable.
int FirstFreePart(char *fileName, std::size_t size, const char *stem, int part);
