// Text from a recording (the aircraft path, a file name) made safe for each output format.
// Whatever the bytes, the output is proper UTF-8 (ToUtf8); control characters never pass raw.
#pragma once

#include <string>
#include <string_view>

#include "TextBuffer.h"

namespace zrf {

void AppendJsonString(TextBuffer &out, std::string_view utf8);   // with its quotes
void AppendXmlText(TextBuffer &out, std::string_view utf8);      // element text or attribute value
void AppendCsvField(TextBuffer &out, std::string_view utf8);     // quoted only when it must be (RFC 4180)
// For people at a terminal (info, check, messages): control characters, C0, DEL and the C1
// range written as UTF-8, become \xHH or \u0080 .. \u009F text, so a name or an aircraft path
// can neither move the cursor, colour the screen nor split a line. Other bytes pass.
std::string ForTerminal(std::string_view text);
// A Tacview ACMI text property: commas and backslashes after a backslash, no line breaks.
void AppendAcmiText(TextBuffer &out, std::string_view utf8);
// An X-Plane .fdr field's text, which runs to the end of its line: the format has no escapes,
// so commas stay (a field of one value keeps them) and only line breaks and other control
// characters cannot pass.
void AppendFdrText(TextBuffer &out, std::string_view utf8);

}  // namespace zrf
