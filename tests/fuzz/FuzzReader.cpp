// libFuzzer target: any bytes as a signature file, read and, when the reader takes them,
// analysed with an actuator size given, so every figure's path sees what the reader lets by.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/CSignatureAnalyzer.h"
#include "analysis/CSignatureReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    CSignatureReader reader;
    if (!reader.Parse(std::string_view(reinterpret_cast<const char*>(pData), nSize))) {
        return 0;
    }
    SActuator actuator;
    actuator.fAreaIn2 = 69;
    actuator.fStrokeIn = 1.5;
    CSignatureAnalyzer::Analyze(reader.Signature(), actuator);
    return 0;
}
