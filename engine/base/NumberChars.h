#pragma once
// std::from_chars and std::to_chars for floating-point numbers on every standard library.
// Where the library has only the whole-number forms, the C library reads and writes the
// number under the same rules: reading takes no leading blanks, "+" or hexadecimal and
// reports a number out of range; writing gives fixed notation, at a given precision or at
// the fewest decimals that read back as the same value.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

template <class T> std::from_chars_result fromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        const std::string text(first, last);
        const size_t sign = text.starts_with('-') ? 1 : 0;
        const bool hex = text.size() > sign + 1 && text[sign] == '0' &&
                         (text[sign + 1] == 'x' || text[sign + 1] == 'X');
        if (text.size() <= sign || text[sign] == '+' || text[sign] == '-' || hex ||
            std::isspace(static_cast<unsigned char>(text[sign]))) {
            return {first, std::errc::invalid_argument};
        }
        char* end = nullptr;
        errno = 0;
        const long double read = std::strtold(text.c_str(), &end);
        if (end == text.c_str()) {
            return {first, std::errc::invalid_argument};
        }
        const char* stop = first + (end - text.c_str());
        if (errno == ERANGE || read > std::numeric_limits<T>::max() ||
            read < std::numeric_limits<T>::lowest()) {
            return {stop, std::errc::result_out_of_range};
        }
        value = static_cast<T>(read);
        return {stop, std::errc{}};
    } else {
        return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
}

// Fixed notation with the given decimals.
template <class T>
std::to_chars_result toCharsFixed(char* first, char* last, T value, int decimals) {
#if !defined(__cpp_lib_to_chars)
    const int length = std::snprintf(first, static_cast<size_t>(last - first), "%.*Lf", decimals,
                                     static_cast<long double>(value));
    if (length < 0 || length >= last - first) {
        return {last, std::errc::value_too_large};
    }
    return {first + length, std::errc{}};
#else
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
#endif
}

// Fixed notation at the shortest precision that reads back as the same value.
template <class T> std::to_chars_result toCharsFixed(char* first, char* last, T value) {
#if !defined(__cpp_lib_to_chars)
    std::to_chars_result written{last, std::errc::value_too_large};
    for (int decimals = 0; decimals <= std::numeric_limits<T>::max_digits10 + 40; ++decimals) {
        written = toCharsFixed(first, last, value, decimals);
        T back{};
        if (written.ec != std::errc{} || (fromChars(first, written.ptr, back), back == value)) {
            return written;
        }
    }
    return written;
#else
    return std::to_chars(first, last, value, std::chars_format::fixed);
#endif
}

} // namespace engine
