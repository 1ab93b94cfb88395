/*
 * Keeps the prepared failures and answers that the simulator's calls consume. Arming appends; each
 * Take method searches in arming order, hands out the first match, and removes it once spent.
 * Whatever changes the number of stored items must end in Recount, because IsArmed reads only the
 * cached total and the simulator looks for canned answers only when that is non-zero.
 */
#include "CFaultPlan.h"

#include <algorithm>

// A null pszObject makes the rule match every object. With nCount 2, the next two matching calls
// fail and the third goes through, unless something else armed matches it.
void CFaultPlan::FailNext(EEntryPoint eEntry, unsigned nCount, NifStatus nStatus,
                          const char* pszObject) {
    // A rule stored with zero would wrap round at the decrement in TakeFault and go on failing
    // calls.
    if (nCount == 0) {
        return;
    }
    m_rules.push_back(CFailRule{eEntry, nCount, nStatus, pszObject == nullptr,
                                pszObject != nullptr ? pszObject : ""});
    Recount();
}

void CFaultPlan::FailCallNumber(unsigned long nCall, NifStatus nStatus) {
    if (nCall == 0) {
        return;
    }
    m_callFaults.push_back(CCallFault{nCall, nStatus});
    Recount();
}

void CFaultPlan::AddListAnswer(EEntryPoint eEntry, CCannedAnswer answer) {
    m_listAnswers[static_cast<std::size_t>(eEntry)].push_back(std::move(answer));
    Recount();
}

void CFaultPlan::AddReadAnswer(const char* pszObject, CCannedAnswer answer) {
    m_readAnswers.push_back(CReadAnswer{pszObject == nullptr, pszObject != nullptr ? pszObject : "",
                                        std::move(answer)});
    Recount();
}

void CFaultPlan::Clear() {
    m_rules.clear();
    m_callFaults.clear();
    for (auto& answers : m_listAnswers) {
        answers.clear();
    }
    m_readAnswers.clear();
    Recount();
}

// A fault armed for this call number wins over the entry point rules and leaves their remaining
// counts alone.
bool CFaultPlan::TakeFault(EEntryPoint eEntry, unsigned long nCall, const char* pszObject,
                           NifStatus* pStatus) {
    for (auto it = m_callFaults.begin(); it != m_callFaults.end(); ++it) {
        if (it->nCall == nCall) {
            *pStatus = it->nStatus;
            m_callFaults.erase(it);
            Recount();
            return true;
        }
    }
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (it->eEntry == eEntry && Matches(it->bAnyObject, it->strObject, pszObject)) {
            *pStatus = it->nStatus;
            if (--it->nRemaining == 0) {
                m_rules.erase(it);
                Recount();
            }
            return true;
        }
    }
    return false;
}

bool CFaultPlan::TakeListAnswer(EEntryPoint eEntry, CCannedAnswer* pAnswer) {
    auto& answers = m_listAnswers[static_cast<std::size_t>(eEntry)];
    if (answers.empty()) {
        return false;
    }
    *pAnswer = std::move(answers.front());
    answers.pop_front();
    Recount();
    return true;
}

bool CFaultPlan::TakeReadAnswer(const char* pszObject, CCannedAnswer* pAnswer) {
    for (auto it = m_readAnswers.begin(); it != m_readAnswers.end(); ++it) {
        if (Matches(it->bAnyObject, it->strObject, pszObject)) {
            *pAnswer = std::move(it->answer);
            m_readAnswers.erase(it);
            Recount();
            return true;
        }
    }
    return false;
}

// A call without an object name matches only entries armed for any object.
bool CFaultPlan::Matches(bool bAnyObject, const std::string& strObject, const char* pszObject) {
    return bAnyObject || (pszObject != nullptr && strObject == pszObject);
}

void CFaultPlan::Recount() {
    m_nArmed = m_rules.size() + m_callFaults.size() + m_readAnswers.size();
    for (const auto& answers : m_listAnswers) {
        m_nArmed += answers.size();
    }
}
