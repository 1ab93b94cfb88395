// Environment variables and scratch files for tests, the same on Linux and Windows.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

class CTestEnvironment {
public:
    static void Set(const char* pszName, const std::string& strValue) {
#ifdef _WIN32
        _putenv_s(pszName, strValue.c_str());
#else
        setenv(pszName, strValue.c_str(), 1);
#endif
    }
    static void Unset(const char* pszName) {
#ifdef _WIN32
        _putenv_s(pszName, "");  // an empty value removes the variable
#else
        unsetenv(pszName);
#endif
    }
    // A path in the system's temporary folder that no file holds yet, unique to this process.
    static std::string FreshTempPath(const std::string& strStem) {
        static int s_nNext = 0;
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        for (;;) {
            const std::filesystem::path path =
                folder /
                (strStem + "-" + std::to_string(ProcessId()) + "-" + std::to_string(s_nNext++));
            std::error_code error;
            if (!std::filesystem::exists(path, error)) {
                return path.string();
            }
        }
    }

private:
    static unsigned long ProcessId() {
#ifdef _WIN32
        return static_cast<unsigned long>(_getpid());
#else
        return static_cast<unsigned long>(getpid());
#endif
    }
};
