#include "Escape.h"

namespace zrf {

void AppendJsonString(TextBuffer &out, std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    out << '"';
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (u < 0x20) {
            out << "\\u00" << kHex[u >> 4] << kHex[u & 15];
        } else {
            out << c;
        }
    }
    out << '"';
}

void AppendXmlText(TextBuffer &out, std::string_view s) {
    for (char c : s) {
        switch (c) {
        case '&': out << "&amp;"; break;
        case '<': out << "&lt;"; break;
        case '>': out << "&gt;"; break;
        case '"': out << "&quot;"; break;
        case '\'': out << "&apos;"; break;
        default:
            // XML 1.0 has no way to write other control characters, not even escaped.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') out << '?';
            else out << c;
        }
    }
}

void AppendCsvField(TextBuffer &out, std::string_view s) {
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << s;
        return;
    }
    out << '"';
    for (char c : s) {
        if (c == '"') out << '"';
        out << c;
    }
    out << '"';
}

}  // namespace zrf
