// Small helpers for the Windows shell's tests: a timer that acts inside a modal loop, window
// texts, and the device lines the library gives.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "fieldbus/CDeviceListTarget.h"
#include "fieldbus/CFieldbusSession.h"
#include "platform/CPrompt.h"

// Runs fnAct from the message loop every few milliseconds until it returns true: the way to
// answer a modal box or dialog that the code under test runs on this thread.
class CModalAction {
public:
    explicit CModalAction(std::function<bool()> fnAct) {
        Current() = std::move(fnAct);
        m_nTimer = ::SetTimer(nullptr, 0, 20, Tick);
    }
    ~CModalAction() {
        ::KillTimer(nullptr, m_nTimer);
        Current() = nullptr;
    }
    CModalAction(const CModalAction&) = delete;
    CModalAction& operator=(const CModalAction&) = delete;

private:
    static std::function<bool()>& Current() {
        static std::function<bool()> s_fnAct;
        return s_fnAct;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (Current() && Current()()) {
            Current() = nullptr;
        }
    }

    UINT_PTR m_nTimer;
};

inline std::string WindowText(HWND hWnd) {
    char szText[1024] = "";
    ::GetWindowTextA(hWnd, szText, sizeof(szText));
    return szText;
}

inline std::string ClassName(HWND hWnd) {
    char szClass[256] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    return szClass;
}

struct SWindowSearch {
    std::string strCaption;
    HWND hFound;
};

inline BOOL CALLBACK MatchCaption(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<SWindowSearch*>(lParam);
    if (::IsWindowVisible(hWnd) && WindowText(hWnd) == pSearch->strCaption) {
        pSearch->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The top-level window of this thread with that caption, or null.
inline HWND ThreadWindow(const std::string& strCaption) {
    SWindowSearch search{strCaption, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

class CQuietPrompt : public CPrompt {
public:
    void MessageBox(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return false; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

// The device lines of the current bus in the library's order.
inline std::vector<std::string> LibraryLines() {
    class CLines : public CDeviceListTarget {
    public:
        void InsertLine(int nPosition, const std::string& strLine) override {
            m_lines.insert(m_lines.begin() + nPosition, strLine);
        }
        std::vector<std::string> m_lines;
    };
    CQuietPrompt prompt;
    CFieldbusSession session(prompt);
    CLines lines;
    if (session.ConnectAfresh() == 0) {
        session.FillDeviceList(lines);
    }
    return lines.m_lines;
}
