// Watches the application object connect to the window system. Where no display can be opened,
// Qt would end with a page of advice about reinstalling; the user gets one line naming the
// problem and the ways out instead, and a non-zero exit status.
#pragma once

#include <QtGlobal>
#include <string>

class CDisplayGuard {
public:
    // pszProgram names the program in the line, as its users call it.
    explicit CDisplayGuard(const char* pszProgram);
    ~CDisplayGuard();
    CDisplayGuard(const CDisplayGuard&) = delete;
    CDisplayGuard& operator=(const CDisplayGuard&) = delete;

    // Once the application object exists: passes on what the platform said while starting.
    void Release();

    static std::string NoDisplayLine(const char* pszProgram);

private:
    bool m_bActive;
};
