#include "fieldbus/CBlockParam.h"

#include "fieldbus/CFieldbusSession.h"

void CBlockParam::Resolve(std::uint32_t nBlockKind, const std::string& strParameter) {
    m_strName.clear();
    // Without a fresh block list the records are not the device's: find nothing.
    if (g_pSession->GetBlockList() != 0) {
        return;
    }
    const std::vector<BlockRecord> blocks = g_pSession->Blocks();
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
        if (blocks[i].kind != nBlockKind) {
            continue;
        }
        m_strName = g_pSession->BlockTag(i) + "." + strParameter;
        unsigned char scratch[100];
        if (g_pSession->ReadObject(m_strName, scratch, sizeof(scratch)) == 0) {
            return;
        }
    }
    m_strName.clear();
}
