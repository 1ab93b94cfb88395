/*
 * Keeps a parameter's value as raw bytes, whose number is fixed by what the constructor is given.
 */
#include "CParameter.h"

#include <cstring>

#include "ByteOrder.h"

CParameter::CParameter(std::string strName, std::vector<std::uint8_t> bytes, bool bWritable,
                       ERole eRole)
    : m_strName(std::move(strName)),
      m_bytes(std::move(bytes)),
      m_bWritable(bWritable),
      m_eRole(eRole) {}

void CParameter::SetBlockTag(const std::string& strBlockTag) {
    m_strObjectName = strBlockTag + "." + m_strName;
}

void CParameter::Store(const void* pSource) {
    std::memcpy(m_bytes.data(), pSource, m_bytes.size());
}

// Values longer than 8 bytes yield only their first 8; the bytes 01 02 give 258.
std::uint64_t CParameter::UnsignedValue() const {
    return LoadBigEndian(m_bytes.data(), m_bytes.size() < 8 ? m_bytes.size() : 8);
}
