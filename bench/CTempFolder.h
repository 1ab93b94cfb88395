// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <string>

class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const { return m_strPath; }
    std::string File(const std::string& strName) const;

private:
    std::string m_strPath;
};
