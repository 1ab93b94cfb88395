// Small helpers shared by the upload tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

#include "fieldbus/CFieldbusSession.h"
#include "platform/CPrompt.h"

// This process's own temporary folder, removed when the process ends. It carries the process id,
// so two checkouts testing at once on one machine never write each other's files.
inline const std::filesystem::path& ProcessTempFolder() {
    struct SFolder {
        std::filesystem::path path;
        ~SFolder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    static const SFolder folder{std::filesystem::path(::testing::TempDir()) /
                                ("nemra-upload-" + std::to_string(::getpid()))};
    return folder.path;
}

// A fresh path in the test's temporary folder; nothing exists there yet.
inline std::string FreshPath(const std::string& strName) {
    const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string strTest = std::string(pTest->test_suite_name()) + "_" + pTest->name();
    for (char& c : strTest) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::filesystem::path folder = ProcessTempFolder() / strTest;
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

// A prompt for set-up steps that must not show anything.
class CQuietPrompt : public CPrompt {
public:
    void MessageBox(const std::string& strText) override { ADD_FAILURE() << strText; }
    bool AskOkCancel(const std::string& strText) override {
        ADD_FAILURE() << strText;
        return false;
    }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

// The device's line as the device list shows it.
inline std::string DeviceLineOf(const CFieldbusSession& session, const std::string& strTag) {
    for (const DeviceRecord& record : session.Devices()) {
        const std::string strLine = CFieldbusSession::DeviceLine(record);
        if (strLine.rfind(strTag + " [", 0) == 0) {
            return strLine;
        }
    }
    ADD_FAILURE() << "no device " << strTag;
    return "";
}
