// What zrf's HTML pages (the report, the logbook) share: a head whose content security policy
// forbids every request, so a page opened from the disk reaches nothing, and JSON data that
// programs read inside a script element.
#pragma once

#include <string_view>

#include "TextBuffer.h"

namespace zrf {

// From the doctype to the open <title>, whose text and the rest of the head the caller writes.
// `scripts`: the page runs inline scripts of its own; without, it may run none.
void AppendPageHead(TextBuffer &out, std::string_view generator, bool scripts);

// JSON inside a script element: a '<' would let "</script>" or "<!--" end or bend the element,
// and \u003c means the same character to a JSON reader.
void AppendScriptJson(TextBuffer &out, std::string_view json);

}  // namespace zrf
