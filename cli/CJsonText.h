// Text for a JSON document from the 8-bit bytes the library gives: UTF-8 stays as it is, any
// other bytes are read as Latin-1, so no tag is refused or loses a character.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class CJsonText {
public:
    static std::string FromBytes(const std::string& strBytes);
    // The document as text. Text the program put in went through FromBytes; bytes that came
    // in another way and are not UTF-8 (a header line of a file read) become U+FFFD rather
    // than an exception that would lose the whole answer.
    static std::string Dump(const nlohmann::json& document, int nIndent = 2);

private:
    static bool IsUtf8(const std::string& strBytes);
};
