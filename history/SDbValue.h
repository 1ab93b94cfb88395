// A value bound to a statement's parameter. Texts from the user travel as bytes (blobs), so a tag
// with any bytes is kept as it is and never meets the server's text encoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDbValue {
    enum class EType { Null, Integer, Real, Text, Blob };

    EType eType = EType::Null;
    std::int64_t nValue = 0;
    double fValue = 0;
    std::string strValue;

    static SDbValue Integer(std::int64_t n) { return {EType::Integer, n, 0, {}}; }
    static SDbValue Real(double f) { return {EType::Real, 0, f, {}}; }
    static SDbValue Text(std::string str) { return {EType::Text, 0, 0, std::move(str)}; }
    static SDbValue Blob(std::string str) { return {EType::Blob, 0, 0, std::move(str)}; }
    static SDbValue OptionalReal(const std::optional<double>& f) {
        return f ? Real(*f) : SDbValue();
    }
    static SDbValue OptionalText(const std::optional<std::string>& str) {
        return str ? Text(*str) : SDbValue();
    }
};

// A result row: each column as its bytes (numbers as text), none for NULL.
using DbRow = std::vector<std::optional<std::string>>;
