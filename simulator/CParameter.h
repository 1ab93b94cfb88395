// A named parameter of a block, holding its value as the device stores it (big-endian).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CParameter {
public:
    // SignatureData values are not stored but made from the block's samples at each read.
    enum class ERole { Stored, SignatureData };

    CParameter(std::string strName, std::vector<std::uint8_t> bytes, bool bWritable,
               ERole eRole = ERole::Stored);

    const std::string& Name() const { return m_strName; }
    // "<block tag>.<name>", set when the parameter joins a block.
    const std::string& ObjectName() const { return m_strObjectName; }
    void SetBlockTag(const std::string& strBlockTag);

    std::size_t Length() const { return m_bytes.size(); }
    bool IsWritable() const { return m_bWritable; }
    ERole Role() const { return m_eRole; }
    const std::uint8_t* Bytes() const { return m_bytes.data(); }
    // Copies Length() bytes from pSource.
    void Store(const void* pSource);
    // The value read as an unsigned big-endian number (for counters and indexes).
    std::uint64_t UnsignedValue() const;

private:
    std::string m_strName;
    std::string m_strObjectName;
    std::vector<std::uint8_t> m_bytes;
    bool m_bWritable;
    ERole m_eRole;
};
