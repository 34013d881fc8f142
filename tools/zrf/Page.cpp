#include "Page.h"

namespace zrf {

void AppendPageHead(TextBuffer &out, std::string_view generator, bool scripts) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'"
        << (scripts ? "; script-src 'unsafe-inline'" : "")
        << "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"generator\" content=\""
        << generator << "\">\n<title>";
}

void AppendScriptJson(TextBuffer &out, std::string_view json) {
    std::size_t from = 0;
    for (std::size_t at = json.find('<'); at != std::string_view::npos; at = json.find('<', from)) {
        out << json.substr(from, at - from) << "\\u003c";
        from = at + 1;
    }
    out << json.substr(from);
}

}  // namespace zrf
