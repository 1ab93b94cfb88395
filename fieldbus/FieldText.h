// A text field of the library's records: it ends at its NUL or, lacking one, at the field's end.
#pragma once

#include <cstring>
#include <string>

inline std::string FieldText(const char* pField, std::size_t nFieldSize) {
    return std::string(pField, strnlen(pField, nFieldSize));
}
