#include "fieldbus/CWordParam.h"

#include "fieldbus/ByteOrder.h"
#include "fieldbus/CFieldbusSession.h"

NifStatus CWordParam::Read() {
    const NifStatus nStatus = g_pSession->ReadObject(m_strName, &m_value, sizeof(m_value));
    if (nStatus == 0) {
        ReverseBytes(&m_value, sizeof(m_value));
    }
    return nStatus;
}

// Sent in the device's order, then back to host order so m_value stays usable.
NifStatus CWordParam::Write() {
    ReverseBytes(&m_value, sizeof(m_value));
    const NifStatus nStatus = g_pSession->WriteObject(m_strName, &m_value, sizeof(m_value));
    ReverseBytes(&m_value, sizeof(m_value));
    return nStatus;
}
