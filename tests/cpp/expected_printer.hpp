#pragma once

#include <expected>
#include <ostream>
#include <string>

// Lets GoogleTest show both sides of a failed comparison of results.
namespace std {

template <class T>
void PrintTo(const expected<T, string>& result, ostream* out) {
    if (!result) {
        *out << "error \"" << result.error() << '"';
    } else if constexpr (is_void_v<T>) {
        *out << "success";
    } else if constexpr (is_same_v<T, string>) {
        *out << "value of " << result->size() << " bytes: \"" << result->substr(0, 64) << '"';
    } else {
        *out << "value";
    }
}

template <class E>
void PrintTo(const unexpected<E>& failure, ostream* out) {
    *out << "error \"" << failure.error() << '"';
}

}  // namespace std
