// Small helpers shared by the upload tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// A fresh path in the test's temporary folder; nothing exists there yet.
inline std::string FreshPath(const std::string& strName) {
    const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string strTest = std::string(pTest->test_suite_name()) + "_" + pTest->name();
    for (char& c : strTest) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "nemra-upload" / strTest;
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / strName;
    std::filesystem::remove(path);
    return path.string();
}

// The file's bytes, or none when it does not exist.
inline std::optional<std::string> FileBytes(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& strPath, const std::string& strBytes) {
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file << strBytes;
}
