#include "JsonChecks.h"

#include <exception>
#include <stdexcept>

namespace json_checks {

using nlohmann::json;

void Fail(const std::string& strPath, const std::string& strWhat) {
    throw std::runtime_error(strPath + ": " + strWhat);
}

std::string Item(const std::string& strPath, const char* pszKey) {
    return strPath.empty() ? pszKey : strPath + "." + pszKey;
}

std::string Index(const std::string& strPath, std::size_t i) {
    return strPath + "[" + std::to_string(i) + "]";
}

void ExpectObject(const json& node, const std::string& strPath,
                  std::initializer_list<const char*> keys) {
    if (!node.is_object()) {
        Fail(strPath.empty() ? "bus" : strPath, "expected an object");
    }
    for (const auto& item : node.items()) {
        bool bKnown = false;
        for (const char* pszKey : keys) {
            bKnown = bKnown || item.key() == pszKey;
        }
        if (!bKnown) {
            Fail(Item(strPath, item.key().c_str()), "unknown key");
        }
    }
}

const json* Member(const json& node, const char* pszKey) {
    const auto it = node.find(pszKey);
    return it == node.end() ? nullptr : &*it;
}

const json& Required(const json& node, const std::string& strPath, const char* pszKey) {
    const json* pMember = Member(node, pszKey);
    if (pMember == nullptr) {
        Fail(Item(strPath, pszKey), "missing");
    }
    return *pMember;
}

const json& ArrayOf(const json& node, const std::string& strPath) {
    if (!node.is_array()) {
        Fail(strPath, "expected an array");
    }
    return node;
}

std::string Text(const json& node, const std::string& strPath, std::size_t nMaxLength) {
    if (!node.is_string()) {
        Fail(strPath, "expected a string");
    }
    const std::string strText = node.get<std::string>();
    if (strText.size() > nMaxLength) {
        Fail(strPath, "longer than " + std::to_string(nMaxLength) + " characters");
    }
    return strText;
}

std::uint64_t Unsigned(const json& node, const std::string& strPath, std::uint64_t nMax) {
    std::uint64_t nValue = 0;
    if (node.is_number_unsigned()) {
        nValue = node.get<std::uint64_t>();
    } else if (node.is_string()) {
        const std::string strText = node.get<std::string>();
        std::size_t nUsed = 0;
        try {
            nValue = std::stoull(strText, &nUsed, 0);
        } catch (const std::exception&) {
            nUsed = 0;
        }
        if (strText.empty() || nUsed != strText.size() || strText[0] == '-') {
            Fail(strPath, "expected an unsigned integer");
        }
    } else {
        Fail(strPath, "expected an unsigned integer");
    }
    if (nValue > nMax) {
        Fail(strPath, "above " + std::to_string(nMax));
    }
    return nValue;
}

std::int64_t Signed(const json& node, const std::string& strPath, std::int64_t nMin,
                    std::int64_t nMax) {
    if (!node.is_number_integer()) {
        Fail(strPath, "expected an integer");
    }
    const std::int64_t nValue = node.get<std::int64_t>();
    if (nValue < nMin || nValue > nMax) {
        Fail(strPath, "out of range");
    }
    return nValue;
}

double Number(const json& node, const std::string& strPath) {
    if (!node.is_number()) {
        Fail(strPath, "expected a number");
    }
    return node.get<double>();
}

bool Flag(const json& node, const std::string& strPath) {
    if (!node.is_boolean()) {
        Fail(strPath, "expected true or false");
    }
    return node.get<bool>();
}

}  // namespace json_checks
