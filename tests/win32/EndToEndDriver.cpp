// win32_end_to_end NEMRA.EXE EXPECTED.SIG FOLDER: starts the real program, which finds the
// stand-in nifb.dll beside itself, and works it from this second process with window messages
// as a person's clicks would: pick FV-101, enter a file name, Upload, OK to the summary, wait
// for "Upload Complete.", compare the file with the one every build writes, end with Cancel.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "shell/resource.h"

namespace {

const char* const MAIN_CAPTION = "Pelto 7200 Signature Upload - Kestrio Valve Diagnostics";
constexpr DWORD WAIT_MS = 60000;

class CDriver {
public:
    CDriver(std::string strProgram, std::string strExpected, std::filesystem::path folder)
        : m_strProgram(std::move(strProgram)),
          m_strExpected(std::move(strExpected)),
          m_folder(std::move(folder)) {}
    ~CDriver() {
        if (m_process.hProcess != nullptr) {
            if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
                ::TerminateProcess(m_process.hProcess, 99);
            }
            ::CloseHandle(m_process.hProcess);
            ::CloseHandle(m_process.hThread);
        }
    }

    bool Run() {
        return Start() && FindDialog() && ListInLibraryOrder() && StartUpload() &&
               AnswerSummary() && WaitForCompletion() && FileAsEveryBuildWritesIt() && Cancel();
    }

private:
    bool Fail(const std::string& strWhy) {
        std::printf("FAILED: %s\n", strWhy.c_str());
        return false;
    }

    bool Start() {
        std::filesystem::create_directories(m_folder);
        m_strFile = (m_folder / "FV-101.sig").string();
        std::filesystem::remove(m_strFile);
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        std::string strCommand = "\"" + m_strProgram + "\"";
        // Started in the output folder, not its own: the library must come from beside it.
        const std::string strFolder = m_folder.string();
        if (!::CreateProcessA(m_strProgram.c_str(), strCommand.data(), nullptr, nullptr, FALSE, 0,
                              nullptr, strFolder.c_str(), &startup, &m_process)) {
            return Fail("cannot start " + m_strProgram);
        }
        ::WaitForInputIdle(m_process.hProcess, WAIT_MS);
        return true;
    }

    template <typename FnFound>
    bool WaitFor(const std::string& strWhat, FnFound fnFound) {
        for (DWORD nWaited = 0; nWaited < WAIT_MS; nWaited += 50) {
            if (fnFound()) {
                return true;
            }
            if (::WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) {
                return Fail("the program ended while waiting for " + strWhat);
            }
        }
        return Fail("timed out waiting for " + strWhat);
    }

    bool OwnedByProgram(HWND hWnd) const {
        DWORD nProcess = 0;
        ::GetWindowThreadProcessId(hWnd, &nProcess);
        return nProcess == m_process.dwProcessId;
    }

    bool FindDialog() {
        return WaitFor("the main dialog", [&] {
            m_hDlg = ::FindWindowA("#32770", MAIN_CAPTION);
            return m_hDlg != nullptr && OwnedByProgram(m_hDlg) && ::IsWindowVisible(m_hDlg);
        });
    }

    HWND Item(int nId) const { return ::GetDlgItem(m_hDlg, nId); }

    // Texts cross the process boundary as UTF-16; the program's own are ASCII.
    static std::string Narrow(const wchar_t* pszText) {
        char szText[1024] = "";
        ::WideCharToMultiByte(CP_ACP, 0, pszText, -1, szText, sizeof(szText), nullptr, nullptr);
        return szText;
    }

    std::string Text(HWND hWnd) const {
        wchar_t szText[512] = L"";
        DWORD_PTR nResult = 0;
        ::SendMessageTimeoutW(hWnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(szText), SMTO_NORMAL,
                              1000, &nResult);
        return Narrow(szText);
    }

    bool ListInLibraryOrder() {
        const std::vector<std::string> expected = LibraryLines();
        HWND hList = Item(IDC_DEVICE_LIST);
        const LRESULT nCount = ::SendMessageA(hList, LB_GETCOUNT, 0, 0);
        if (nCount != static_cast<LRESULT>(expected.size()) || expected.empty()) {
            return Fail("the list holds " + std::to_string(nCount) + " lines, the library " +
                        std::to_string(expected.size()));
        }
        for (LRESULT i = 0; i < nCount; ++i) {
            wchar_t szWide[256] = L"";
            ::SendMessageW(hList, LB_GETTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(szWide));
            const std::string szLine = Narrow(szWide);
            if (expected[static_cast<std::size_t>(i)] != szLine) {
                return Fail("line " + std::to_string(i) + " is \"" + szLine + "\", not \"" +
                            expected[static_cast<std::size_t>(i)] + "\"");
            }
            if (szLine.rfind("FV-101 [", 0) == 0) {
                m_nDevice = i;
            }
        }
        return m_nDevice >= 0 || Fail("no FV-101 in the list");
    }

    bool StartUpload() {
        ::SendMessageA(Item(IDC_DEVICE_LIST), LB_SETCURSEL, static_cast<WPARAM>(m_nDevice), 0);
        ::SendMessageA(Item(IDC_FILENAME), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(m_strFile.c_str()));  // an ASCII path
        if (Text(Item(IDC_FILENAME)) != m_strFile) {
            return Fail("the file name did not reach the edit box");
        }
        ::PostMessageA(Item(IDC_UPLOAD), BM_CLICK, 0, 0);
        return true;
    }

    struct SBoxSearch {
        const CDriver* pDriver;
        HWND hBox;
    };

    static BOOL CALLBACK MatchBox(HWND hWnd, LPARAM lParam) {
        auto* pSearch = reinterpret_cast<SBoxSearch*>(lParam);
        if (::IsWindowVisible(hWnd) && ::GetWindow(hWnd, GW_OWNER) == pSearch->pDriver->m_hDlg &&
            pSearch->pDriver->OwnedByProgram(hWnd) && ClassName(hWnd) == "#32770") {
            pSearch->hBox = hWnd;
            return FALSE;
        }
        return TRUE;
    }

    // The question box: a dialog of the program's owned by the main one.
    HWND FindBox() const {
        SBoxSearch search{this, nullptr};
        ::EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
        return search.hBox;
    }

    bool AnswerSummary() {
        HWND hBox = nullptr;
        if (!WaitFor("the summary question", [&] { return (hBox = FindBox()) != nullptr; })) {
            return false;
        }
        const std::string strQuestion = Text(::GetDlgItem(hBox, 0xFFFF));
        if (strQuestion.rfind("The signature was taken with the following parameters:", 0) != 0 ||
            strQuestion.find("SIG_COUNTER = 400") == std::string::npos) {
            return Fail("the box says \"" + strQuestion + "\"");
        }
        HWND hOk = ::GetDlgItem(hBox, IDOK);
        HWND hCancel = ::GetDlgItem(hBox, IDCANCEL);
        if (hOk == nullptr || hCancel == nullptr ||
            (::GetWindowLongA(hCancel, GWL_STYLE) & 0x0F) != BS_DEFPUSHBUTTON) {
            return Fail("the question has no OK and default Cancel button");
        }
        ::PostMessageA(hOk, BM_CLICK, 0, 0);
        return true;
    }

    bool WaitForCompletion() {
        if (!WaitFor("\"Upload Complete.\"",
                     [&] { return Text(Item(IDC_STATUS)) == "Upload Complete."; })) {
            return false;
        }
        if (FindBox() != nullptr) {
            return Fail("a box is open after the upload: " + Text(::GetDlgItem(FindBox(), 0xFFFF)));
        }
        const LRESULT nMax = ::SendMessageA(Item(IDC_PROGRESS), PBM_GETRANGE, FALSE, 0);
        if (!::IsWindowVisible(Item(IDC_STATUS)) || ::IsWindowVisible(Item(IDC_PROGRESS)) ||
            nMax != 400) {
            return Fail("status line and bar are not as an upload of 400 samples leaves them");
        }
        return true;
    }

    // Line 3 is the day of the upload, which the committed file has as 03/09/24.
    bool FileAsEveryBuildWritesIt() {
        std::string strExpected = Bytes(m_strExpected);
        const std::size_t nDate = strExpected.find("03/09/24\r\n");
        if (nDate == std::string::npos) {
            return Fail("no date line in " + m_strExpected);
        }
        SYSTEMTIME today;
        ::GetLocalTime(&today);
        char szDate[16];
        std::snprintf(szDate, sizeof(szDate), "%02u/%02u/%02u", today.wMonth, today.wDay,
                      today.wYear % 100u);
        strExpected.replace(nDate, 8, szDate);
        const std::string strActual = Bytes(m_strFile);
        if (strActual != strExpected) {
            return Fail(m_strFile + " (" + std::to_string(strActual.size()) +
                        " bytes) differs from " + m_strExpected + " (" +
                        std::to_string(strExpected.size()) + " bytes)");
        }
        return true;
    }

    bool Cancel() {
        ::PostMessageA(Item(IDCANCEL), BM_CLICK, 0, 0);
        if (::WaitForSingleObject(m_process.hProcess, WAIT_MS) != WAIT_OBJECT_0) {
            return Fail("the program did not end after Cancel");
        }
        DWORD nExit = 1;
        ::GetExitCodeProcess(m_process.hProcess, &nExit);
        return nExit == 0 || Fail("exit code " + std::to_string(nExit));
    }

    static std::string Bytes(const std::string& strPath) {
        std::ifstream in(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string m_strProgram;
    std::string m_strExpected;
    std::filesystem::path m_folder;
    std::string m_strFile;
    PROCESS_INFORMATION m_process{};
    HWND m_hDlg = nullptr;
    LRESULT m_nDevice = -1;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::printf("usage: win32_end_to_end NEMRA.EXE EXPECTED.SIG FOLDER\n");
        return 2;
    }
    CDriver driver(argv[1], argv[2], argv[3]);
    const bool bPassed = driver.Run();
    std::printf("%s\n", bPassed ? "1 passed, 0 failed" : "0 passed, 1 failed");
    return bPassed ? 0 : 1;
}
