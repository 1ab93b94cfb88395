// A locale whose decimal mark is a comma, for the tests that show a text comes out the same under
// any locale.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/CTestEnvironment.h"

// Switches the process to a locale whose decimal mark is a comma, generating one with localedef
// when the machine has none installed; back to "C" at the end.
class CCommaLocale {
public:
    CCommaLocale() {
#ifdef _WIN32
        m_bActive = std::setlocale(LC_ALL, "German_Germany.1252") != nullptr;
#else
        m_bActive = std::setlocale(LC_ALL, NAME) != nullptr || (Generate() && UseGenerated());
#endif
    }
    ~CCommaLocale() {
        std::setlocale(LC_ALL, "C");
        if (m_bLocPathSet) {
            CTestEnvironment::Unset("LOCPATH");
        }
    }
    bool IsActive() const {
        return m_bActive;
    }

private:
    static constexpr const char* NAME = "de_DE.UTF-8";

    std::string Folder() const {
        return (std::filesystem::path(::testing::TempDir()) / "nemra-locale").string();
    }
    bool Generate() const {
        const std::filesystem::path locale = std::filesystem::path(Folder()) / NAME;
        if (!std::filesystem::exists(locale / "LC_NUMERIC")) {
            std::filesystem::create_directories(Folder());
            const std::string strCommand =
                "localedef -i de_DE -f UTF-8 '" + locale.string() + "' >/dev/null 2>&1";
            std::system(strCommand.c_str());
        }
        return std::filesystem::exists(locale / "LC_NUMERIC");
    }
    bool UseGenerated() {
        CTestEnvironment::Set("LOCPATH", Folder());
        m_bLocPathSet = true;
        return std::setlocale(LC_ALL, NAME) != nullptr;
    }

    bool m_bActive = false;
    bool m_bLocPathSet = false;
};
