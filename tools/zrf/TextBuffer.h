// The one place zrf turns numbers into text: std::to_chars into a growing buffer, so every
// export is locale-free ("." decimals always) and as fast as the formatting itself allows.
// No iostreams, no printf.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zrf {

class TextBuffer {
public:
    void clear() { used_ = 0; }
    std::size_t size() const { return used_; }
    const char *data() const { return text_.data(); }
    std::string_view view() const { return {text_.data(), used_}; }
    void reserve(std::size_t bytes) {
        if (text_.size() < bytes) text_.resize(bytes);
    }

    TextBuffer &operator<<(std::string_view s) {
        char *at = room(s.size());
        s.copy(at, s.size());
        used_ += s.size();
        return *this;
    }
    TextBuffer &operator<<(char c) {
        *room(1) = c;
        ++used_;
        return *this;
    }
    TextBuffer &operator<<(int v) { return integer(v); }
    TextBuffer &operator<<(unsigned v) { return integer(v); }
    TextBuffer &operator<<(long v) { return integer(v); }
    TextBuffer &operator<<(unsigned long v) { return integer(v); }
    TextBuffer &operator<<(long long v) { return integer(v); }
    TextBuffer &operator<<(unsigned long long v) { return integer(v); }

    // Shortest text that reads back to the same value, never in exponent form.
    TextBuffer &exact(double v) { return real(v); }
    TextBuffer &exact(float v) { return real(v); }
    // A fixed number of decimals, the same text as to_chars gives. Most values an export writes
    // are small with a few decimals: those go as integers (several times faster), unless the
    // scaled value lies so near a half that only to_chars's exact rounding can tell.
    TextBuffer &fixed(double v, int decimals) {
        static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        if (decimals >= 0 && decimals <= 9) {
            double scaled = std::fabs(v) * kScale[decimals];
            double whole = std::floor(scaled);
            if (scaled < 4e9 && std::fabs(scaled - whole - 0.5) > 1e-6) {
                auto units = static_cast<std::uint64_t>(scaled - whole > 0.5 ? whole + 1 : whole);
                auto ten = static_cast<std::uint64_t>(kScale[decimals]);
                if (std::signbit(v)) *this << '-';
                integer(units / ten);
                if (decimals > 0) *this << '.', padded(static_cast<std::int64_t>(units % ten), decimals);
                return *this;
            }
        }
        char *at = room(kNumberRoom);
        used_ = std::to_chars(at, at + kNumberRoom, v, std::chars_format::fixed, decimals).ptr - text_.data();
        return *this;
    }
    // An integer padded with zeros to width digits (times, IGC fields); v >= 0.
    TextBuffer &padded(std::int64_t v, int width) {
        char digits[24];
        char *end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        for (int n = static_cast<int>(end - digits); n < width; ++n) *this << '0';
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

private:
    // The longest fixed-notation double: 309 integer digits, or "0." and 324 decimals.
    static constexpr std::size_t kNumberRoom = 400;

    char *room(std::size_t bytes) {
        if (text_.size() - used_ < bytes) text_.resize((text_.size() + bytes) * 2);
        return text_.data() + used_;
    }
    template <class T> TextBuffer &integer(T v) {
        char *at = room(24);
        used_ = std::to_chars(at, at + 24, v).ptr - text_.data();
        return *this;
    }
    template <class T> TextBuffer &real(T v) {
        char *at = room(kNumberRoom);
        used_ = std::to_chars(at, at + kNumberRoom, v, std::chars_format::fixed).ptr - text_.data();
        return *this;
    }

    std::string text_;
    std::size_t used_ = 0;
};

}  // namespace zrf
