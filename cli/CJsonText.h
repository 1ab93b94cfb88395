// Text for a JSON document from the 8-bit bytes the library gives: UTF-8 stays as it is, any
// other bytes are read as Latin-1, so no tag is refused or loses a character.
#pragma once

#include <string>

class CJsonText {
public:
    static std::string FromBytes(const std::string& strBytes);

private:
    static bool IsUtf8(const std::string& strBytes);
};
