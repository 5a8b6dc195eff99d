// Comparing texts of data files and axis labels in ASCII, whatever the
// locale: keys and units are ASCII, names may hold any UTF-8 bytes, which
// pass unchanged.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace molvex {

inline char LowerAscii(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

inline std::string LowerAscii(std::string text) {
    for (char& ch : text) ch = LowerAscii(ch);
    return text;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

}  // namespace molvex
