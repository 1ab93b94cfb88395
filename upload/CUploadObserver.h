// Follows an upload's rows on their way to the file: a progress display, a live plot. Every
// call comes from inside the Upload command's run, on its thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "upload/SSignatureSample.h"
#include "upload/SUploadResult.h"

struct SSignatureStart {
    std::uint8_t nFlags;
    int nCount;
    float fSampleTime;
    bool bTestMode;
    std::string strFile;
};

struct SSignatureRow {
    int nIndex;
    double dTime;              // seconds, as the file's time column holds it
    SSignatureSample sample;   // the values the row was written from
    std::string_view strText;  // the row's bytes as written, CRLF included; valid for the call
};

class CUploadObserver {
public:
    virtual ~CUploadObserver() = default;

    // The file has its header; the rows follow.
    virtual void OnSignatureStart(const SSignatureStart&) {}
    // A row has been written to the file.
    virtual void OnRow(const SSignatureRow&) {}
    // Every run that returns ends here, whether or not it reached the file.
    virtual void OnEnd(const SUploadResult&) {}
};
