// SHA-256 of a file's bytes, from OpenSSL's libcrypto: a well-kept implementation Debian
// carries everywhere, rather than one more written here.
#pragma once

#include <string>
#include <string_view>

class CSha256 {
public:
    // Lower-case hex, 64 characters.
    static std::string Hex(std::string_view bytes);
};
