// The live line of an upload on a terminal: samples done of the count, rate and time left,
// rewritten in place at most ten times a second and wiped when the upload ends.
#pragma once

#include <cstdint>
#include <string>

#include "cli/CConsole.h"
#include "upload/CUploadObserver.h"

class CProgressLine : public CUploadObserver {
public:
    CProgressLine(CConsole& console, std::string strPrefix);

    void OnSignatureStart(const SSignatureStart& start) override;
    void OnRow(const SSignatureRow& row) override;
    void OnEnd(const SUploadResult& result) override;

    // The line for nDone of nCount samples after dSeconds.
    static std::string Text(int nDone, int nCount, double dSeconds);

private:
    void Paint(int nDone);

    CConsole& m_console;
    std::string m_strPrefix;
    int m_nCount = 0;
    std::int64_t m_nStartNs = 0;
    std::int64_t m_nLastPaintNs = 0;
    std::size_t m_nWidth = 0;  // of the line on screen; 0 when none is
};
