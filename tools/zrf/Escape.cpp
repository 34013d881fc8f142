#include "Escape.h"

#include <string>

#include "Utf8.h"

namespace zrf {

void AppendJsonString(TextBuffer &out, std::string_view raw) {
    static const char kHex[] = "0123456789abcdef";
    std::string s = ToUtf8(raw);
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

void AppendXmlText(TextBuffer &out, std::string_view raw) {
    std::string s = ToUtf8(raw);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
        case '&': out << "&amp;"; break;
        case '<': out << "&lt;"; break;
        case '>': out << "&gt;"; break;
        case '"': out << "&quot;"; break;
        case '\'': out << "&apos;"; break;
        default:
            // XML 1.0 has no way to write other control characters, not even escaped.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                out << '?';
            } else if (c == '\xEF' && i + 2 < s.size() && s[i + 1] == '\xBF' && (s[i + 2] == '\xBE' || s[i + 2] == '\xBF')) {
                out << "\xEF\xBF\xBD";   // U+FFFE and U+FFFF are no XML characters either: U+FFFD stands in
                i += 2;
            } else {
                out << c;
            }
        }
    }
}

void AppendCsvField(TextBuffer &out, std::string_view raw) {
    std::string s = ToUtf8(raw);
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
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

std::string ForTerminal(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += "\\u00";
            out += kHex[next >> 4];
            out += kHex[next & 15];
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void AppendAcmiText(TextBuffer &out, std::string_view raw) {
    std::string s = ToUtf8(raw);
    for (char c : s) {
        if (c == ',' || c == '\\') out << '\\' << c;
        else if (static_cast<unsigned char>(c) < 0x20) out << '?';   // an escaped line break would go on the next line
        else out << c;
    }
}

void AppendFdrText(TextBuffer &out, std::string_view raw) {
    std::string s = ToUtf8(raw);
    for (char c : s) out << (static_cast<unsigned char>(c) < 0x20 || c == '\x7f' ? '?' : c);
}

}  // namespace zrf
