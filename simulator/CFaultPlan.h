// Faults and canned answers that tests arm for coming calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "EntryPoint.h"
#include "fieldbus/library.h"

class CFaultPlan {
public:
    struct CCannedAnswer {
        NifStatus nStatus = 0;
        NifCount nCount = 0;
        std::vector<std::uint8_t> bytes;
    };

    void FailNext(EEntryPoint eEntry, unsigned nCount, NifStatus nStatus, const char* pszObject);
    // Several call numbers may be armed at once.
    void FailCallNumber(unsigned long nCall, NifStatus nStatus);
    void AddListAnswer(EEntryPoint eEntry, CCannedAnswer answer);
    void AddReadAnswer(const char* pszObject, CCannedAnswer answer);
    void Clear();

    // True when anything is armed; the common case of nothing armed costs one test.
    bool IsArmed() const { return m_nArmed != 0; }
    // True with *pStatus set when this call is to fail.
    bool TakeFault(EEntryPoint eEntry, unsigned long nCall, const char* pszObject,
                   NifStatus* pStatus);
    bool TakeListAnswer(EEntryPoint eEntry, CCannedAnswer* pAnswer);
    bool TakeReadAnswer(const char* pszObject, CCannedAnswer* pAnswer);

private:
    struct CFailRule {
        EEntryPoint eEntry;
        unsigned nRemaining;
        NifStatus nStatus;
        bool bAnyObject;
        std::string strObject;
    };
    struct CCallFault {
        unsigned long nCall;
        NifStatus nStatus;
    };
    struct CReadAnswer {
        bool bAnyObject;
        std::string strObject;
        CCannedAnswer answer;
    };

    static bool Matches(bool bAnyObject, const std::string& strObject, const char* pszObject);
    void Recount();

    std::vector<CFailRule> m_rules;
    std::vector<CCallFault> m_callFaults;
    std::array<std::deque<CCannedAnswer>, ENTRY_POINT_COUNT> m_listAnswers;
    std::deque<CReadAnswer> m_readAnswers;
    std::size_t m_nArmed = 0;
};
