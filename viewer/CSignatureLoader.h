// Reads a signature file with the analysis library and puts what it found into the viewer's form.
#pragma once

#include <QString>
#include <memory>

#include "analysis/SValveSheet.h"
#include "viewer/SSignatureDocument.h"

struct SAnalysis;
struct SSignature;

class CSignatureLoader {
public:
    // Nothing, with the reader's message naming the file, when the file cannot be read.
    // The sheet's area and stroke, where given, add the figures as forces; its nameplate and
    // limits grade them.
    static std::shared_ptr<SSignatureDocument> Load(const QString& strPath, QString& strError,
                                                    const SValveSheet& sheet = {});
    // The same from a signature already read (the benchmark and the tests start here).
    static std::shared_ptr<SSignatureDocument> FromSignature(const QString& strPath,
                                                             const SSignature& signature,
                                                             const SValveSheet& sheet = {});

private:
    static void TakeSamples(SSignatureDocument& doc, const SSignature& signature);
    static void TakeRamp(SSignatureDocument& doc, const SAnalysis& analysis);
    static void TakeTravel(SSignatureDocument& doc, const SAnalysis& analysis);
    static void TakeStep(SSignatureDocument& doc, const SAnalysis& analysis);
};
