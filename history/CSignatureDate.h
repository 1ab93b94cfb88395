// The header's date (mm/dd/yy, as the upload writes it) as yyyy-mm-dd, which sorts. Two-digit
// years 70 to 99 are the 1900s, 00 to 69 the 2000s.
#pragma once

#include <optional>
#include <string>

class CSignatureDate {
public:
    static std::optional<std::string> Iso(const std::string& strHeaderDate);
    // Days from 1970-01-01 of a yyyy-mm-dd date; none when it is not one.
    static std::optional<long> Days(const std::string& strIso);
    // Now, UTC, yyyy-mm-ddThh:mm:ssZ.
    static std::string NowUtc();
};
