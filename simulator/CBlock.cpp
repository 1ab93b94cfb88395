#include "CBlock.h"

#include <cstring>

#include "ByteOrder.h"
#include "simulator/nifsim.h"

namespace {

constexpr std::size_t SIG_DATA_SIZE = 32;

std::vector<std::uint8_t> BigEndianBytes(std::uint64_t nValue, std::size_t nBytes) {
    std::vector<std::uint8_t> bytes(nBytes);
    StoreBigEndian(nValue, bytes.data(), nBytes);
    return bytes;
}

std::vector<std::uint8_t> FloatBytes(float fValue) {
    std::vector<std::uint8_t> bytes(4);
    StoreBigEndianFloat(fValue, bytes.data());
    return bytes;
}

}  // namespace

CBlock::CBlock(std::string strTag, std::uint32_t nKind)
    : m_strTag(std::move(strTag)), m_nKind(nKind) {}

CParameter* CBlock::FindParameter(const std::string& strName) const {
    for (const auto& pParameter : m_parameters) {
        if (pParameter->Name() == strName) {
            return pParameter.get();
        }
    }
    return nullptr;
}

bool CBlock::AddParameter(std::unique_ptr<CParameter> pParameter) {
    if (FindParameter(pParameter->Name()) != nullptr) {
        return false;
    }
    pParameter->SetBlockTag(m_strTag);
    m_parameters.push_back(std::move(pParameter));
    return true;
}

bool CBlock::AddSignature(std::uint8_t nFlags, float fSampleTime, std::vector<CSample> samples,
                          std::uint16_t nCounter, std::uint16_t nIndex) {
    for (const char* pszName :
         {"SIG_FLAGS", "SIG_COUNTER", "SIG_INDEX", "SIG_DATA", "SAMPLE_TIME"}) {
        if (FindParameter(pszName) != nullptr) {
            return false;
        }
    }
    using ERole = CParameter::ERole;
    AddParameter(std::make_unique<CParameter>("SIG_FLAGS", BigEndianBytes(nFlags, 1), false));
    AddParameter(std::make_unique<CParameter>("SIG_COUNTER", BigEndianBytes(nCounter, 2), false));
    AddParameter(std::make_unique<CParameter>("SIG_INDEX", BigEndianBytes(nIndex, 2), true));
    AddParameter(std::make_unique<CParameter>("SIG_DATA", std::vector<std::uint8_t>(SIG_DATA_SIZE),
                                              false, ERole::SignatureData));
    AddParameter(std::make_unique<CParameter>("SAMPLE_TIME", FloatBytes(fSampleTime), false));
    m_pSigCounter = FindParameter("SIG_COUNTER");
    m_pSigIndex = FindParameter("SIG_INDEX");
    m_samples = std::move(samples);
    return true;
}

NifStatus CBlock::ReadValue(const CParameter& parameter, std::uint8_t* pOut) const {
    if (parameter.Role() == CParameter::ERole::SignatureData) {
        return ReadSignatureData(pOut);
    }
    std::memcpy(pOut, parameter.Bytes(), parameter.Length());
    return 0;
}

NifStatus CBlock::ReadSignatureData(std::uint8_t* pOut) const {
    const std::uint64_t nIndex = m_pSigIndex->UnsignedValue();
    if (nIndex >= m_pSigCounter->UnsignedValue() || nIndex >= m_samples.size()) {
        return NIFSIM_E_INDEX;
    }
    const CSample& sample = m_samples[nIndex];
    std::memset(pOut, 0, SIG_DATA_SIZE);
    StoreBigEndianFloat(sample.fCommand, pOut);
    StoreBigEndianFloat(sample.fPosition, pOut + 4);
    StoreBigEndianFloat(sample.fTopPsi, pOut + 8);
    StoreBigEndianFloat(sample.fBottomPsi, pOut + 12);
    return 0;
}
