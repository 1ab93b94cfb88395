#include "fieldbus/CRecordParam.h"

#include "fieldbus/CFieldbusSession.h"

NifStatus CRecordParam::Read() {
    const NifStatus nStatus = g_pSession->ReadObject(m_strName, m_value, RECORD_SIZE);
    m_value[RECORD_SIZE] = 0;
    return nStatus;
}
