// Reads one line of at most size - 1 characters. CR LF, LF CR, a lone LF and a lone CR each
// end a line; the text keeps the first character of the pair and the second is consumed.
// Returns the buffer, or null when no character was read (the buffer is then untouched).
#pragma once

#include <cstdio>

char *ReadLine(char *buffer, int size, FILE *file);

// Removes one trailing CR, then one trailing LF: what every caller does with a line.
void StripLineEnd(char *line);

// One whole line, its line end stripped, in at most size - 1 characters (size at least 2): the
// rest of a longer line is read and dropped, so an overlong line is still one line and never
// shifts the lines after it. `whole`, when given, says whether the line fitted. Null at the end.
char *ReadWholeLine(char *buffer, int size, FILE *file, bool *whole = nullptr);
