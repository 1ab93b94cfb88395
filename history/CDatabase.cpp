#include "history/CDatabase.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<std::size_t> g_nCalls{0};
std::mutex g_hookMutex;
CDatabase::FaultHook g_faultHook;

}  // namespace

std::vector<DbRow> CDatabase::Query(const std::string& strSql,
                                    const std::vector<SDbValue>& params) {
    const std::size_t nCall = ++g_nCalls;
    FaultHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_faultHook;
    }
    if (hook) {
        hook(nCall, *this);
    }
    return Run(strSql, params);
}

void CDatabase::SetFaultHook(FaultHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_faultHook = std::move(hook);
}

std::size_t CDatabase::CallCount() {
    return g_nCalls;
}
