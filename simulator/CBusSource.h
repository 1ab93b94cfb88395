// Where the stand-in's bus comes from: the built-in one, JSON text a test gives, or the file
// that NEMRA_SIM_BUS names, read again at every session's opening and reloaded when it changed.
// Installing a bus also sets the latency to the bus's own.
#pragma once

#include <memory>
#include <string>

#include "CBus.h"
#include "fieldbus/library.h"

class CBusSource {
public:
    CBusSource();

    const std::shared_ptr<CBus>& Bus() const { return m_pBus; }
    double LatencyUs() const { return m_fLatencyUs; }
    void SetLatencyUs(double fLatencyUs) { m_fLatencyUs = fLatencyUs; }

    NifStatus LoadText(const char* pszJson);
    void UseDefault();
    // Follows NEMRA_SIM_BUS: its file when it is new or changed, the built-in bus once it is
    // unset, and whatever is installed otherwise.
    NifStatus FollowNamedFile();

private:
    enum class EOrigin { Default, Text, File };

    void Install(std::shared_ptr<CBus> pBus, EOrigin eOrigin);

    std::shared_ptr<CBus> m_pBus;
    EOrigin m_eOrigin = EOrigin::Default;
    std::string m_strFile;
    std::string m_strFileText;
    double m_fLatencyUs = 0;
};
