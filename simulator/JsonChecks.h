// The checks of a JSON text that know nothing of what it describes: each reads one value of the
// expected type or throws std::runtime_error naming where it is ("interfaces[0].devices[2].tag")
// and what is wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace json_checks {

[[noreturn]] void Fail(const std::string& strPath, const std::string& strWhat);
// The path of a member and of an array's item.
std::string Item(const std::string& strPath, const char* pszKey);
std::string Index(const std::string& strPath, std::size_t i);

// An object whose keys are all among these.
void ExpectObject(const nlohmann::json& node, const std::string& strPath,
                  std::initializer_list<const char*> keys);
// nullptr when the object has no such member.
const nlohmann::json* Member(const nlohmann::json& node, const char* pszKey);
const nlohmann::json& Required(const nlohmann::json& node, const std::string& strPath,
                               const char* pszKey);
const nlohmann::json& ArrayOf(const nlohmann::json& node, const std::string& strPath);

std::string Text(const nlohmann::json& node, const std::string& strPath, std::size_t nMaxLength);
// Integers may also be written as text, "0x800202B0" or "20", since JSON has no hexadecimal.
std::uint64_t Unsigned(const nlohmann::json& node, const std::string& strPath, std::uint64_t nMax);
std::int64_t Signed(const nlohmann::json& node, const std::string& strPath, std::int64_t nMin,
                    std::int64_t nMax);
double Number(const nlohmann::json& node, const std::string& strPath);
bool Flag(const nlohmann::json& node, const std::string& strPath);

}  // namespace json_checks
