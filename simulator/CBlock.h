// A function block: tag, kind, named parameters and, when it carries one, a signature.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CParameter.h"
#include "CSample.h"
#include "fieldbus/library.h"

class CBlock {
public:
    CBlock(std::string strTag, std::uint32_t nKind);

    const std::string& Tag() const { return m_strTag; }
    std::uint32_t Kind() const { return m_nKind; }
    const std::vector<std::unique_ptr<CParameter>>& Parameters() const { return m_parameters; }
    CParameter* FindParameter(const std::string& strName) const;

    // False when the block already has a parameter of that name.
    bool AddParameter(std::unique_ptr<CParameter> pParameter);
    // Adds SIG_FLAGS, SIG_COUNTER, SIG_INDEX, SIG_DATA and SAMPLE_TIME over these samples.
    // False when one of them is already there.
    bool AddSignature(std::uint8_t nFlags, float fSampleTime, std::vector<CSample> samples,
                      std::uint16_t nCounter, std::uint16_t nIndex);
    std::size_t SampleCount() const { return m_samples.size(); }

    // Fills the parameter's Length() bytes with its current value.
    NifStatus ReadValue(const CParameter& parameter, std::uint8_t* pOut) const;

private:
    NifStatus ReadSignatureData(std::uint8_t* pOut) const;

    std::string m_strTag;
    std::uint32_t m_nKind;
    std::vector<std::unique_ptr<CParameter>> m_parameters;
    std::vector<CSample> m_samples;
    const CParameter* m_pSigCounter = nullptr;
    const CParameter* m_pSigIndex = nullptr;
};
