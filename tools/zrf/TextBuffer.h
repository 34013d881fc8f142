// The one place zrf turns numbers into text: std::to_chars into a growing buffer, so every
// export is locale-free ("." decimals always) and as fast as the formatting itself allows.
// No iostreams, no printf.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zrf {

class TextBuffer {
public:
    void clear() { used_ = 0; }
    std::size_t size() const { return used_; }
    const char *data() const { return text_ ? text_.get() : ""; }
    std::string_view view() const { return {data(), used_}; }
    // Room for bytes in all: an export that knows its size about grows its buffer once.
    void reserve(std::size_t bytes) {
        if (capacity_ < bytes) grow(bytes);
    }

    TextBuffer &operator<<(std::string_view s) {
        char *at = room(s.size());
        std::memcpy(at, s.data(), s.size());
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
                // Below 4e9 the units fit 32 bits; the digits are written from the last one back,
                // at most 21 characters ("-", ten digits, ".", nine), and copied as a fixed 24
                // bytes, which takes a few moves where a copy of any length is a call.
                auto units = static_cast<std::uint32_t>(scaled - whole > 0.5 ? whole + 1 : whole);
                char digits[2 * kFixedRoom], *last = digits + kFixedRoom, *first = last;
                for (int d = 0; d < decimals; ++d, units /= 10) *--first = static_cast<char>('0' + units % 10);
                if (decimals > 0) *--first = '.';
                do *--first = static_cast<char>('0' + units % 10);
                while (units /= 10);
                if (std::signbit(v)) *--first = '-';
                std::memcpy(room(kFixedRoom), first, kFixedRoom);
                used_ += static_cast<std::size_t>(last - first);
                return *this;
            }
        }
        char *at = room(kNumberRoom);
        used_ = static_cast<std::size_t>(std::to_chars(at, at + kNumberRoom, v, std::chars_format::fixed, decimals).ptr - text_.get());
        return *this;
    }
    // An integer padded with zeros to width digits (times, IGC fields); v >= 0.
    TextBuffer &padded(std::int64_t v, int width) {
        char digits[24];
        char *end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        auto length = static_cast<std::size_t>(end - digits);
        std::size_t zeros = width > static_cast<int>(length) ? static_cast<std::size_t>(width) - length : 0;
        char *at = room(zeros + length);
        std::memset(at, '0', zeros);
        std::memcpy(at + zeros, digits, length);
        used_ += zeros + length;
        return *this;
    }

private:
    // The longest fixed-notation double: 309 integer digits, or "0." and 324 decimals.
    static constexpr std::size_t kNumberRoom = 400;
    static constexpr std::size_t kFixedRoom = 24;

    char *room(std::size_t bytes) {
        if (capacity_ - used_ < bytes) grow((capacity_ + bytes) * 2);
        return text_.get() + used_;
    }
    void grow(std::size_t capacity);   // TextBuffer.cpp
    template <class T> TextBuffer &integer(T v) {
        char *at = room(24);
        used_ = static_cast<std::size_t>(std::to_chars(at, at + 24, v).ptr - text_.get());
        return *this;
    }
    template <class T> TextBuffer &real(T v) {
        char *at = room(kNumberRoom);
        used_ = static_cast<std::size_t>(std::to_chars(at, at + kNumberRoom, v, std::chars_format::fixed).ptr - text_.get());
        return *this;
    }

    std::unique_ptr<char[]> text_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

}  // namespace zrf
