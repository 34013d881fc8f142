// Text from a recording (the aircraft path, a file name) made safe for each output format.
// Input is UTF-8 (Flight converts the header's bytes); control characters never pass raw.
#pragma once

#include <string_view>

#include "TextBuffer.h"

namespace zrf {

void AppendJsonString(TextBuffer &out, std::string_view utf8);   // with its quotes
void AppendXmlText(TextBuffer &out, std::string_view utf8);      // element text or attribute value
void AppendCsvField(TextBuffer &out, std::string_view utf8);     // quoted only when it must be (RFC 4180)

}  // namespace zrf
