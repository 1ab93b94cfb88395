#include "fieldbus/CByteParam.h"

#include "fieldbus/CFieldbusSession.h"

CByteParam::CByteParam(std::uint32_t nBlockKind, const std::string& strParameter) {
    Resolve(nBlockKind, strParameter);
}

NifStatus CByteParam::Read() {
    return g_pSession->ReadObject(m_strName, &m_value, 1);
}

NifStatus CByteParam::Write() {
    return g_pSession->WriteObject(m_strName, &m_value, 1);
}
