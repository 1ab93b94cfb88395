#include "shell/CDisplayGuard.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct SHeldMessage {
    QtMsgType type;
    std::string strCategory;
    QString strText;
};

QtMessageHandler g_pfnPrevious = nullptr;
const char* g_pszProgram = "";
std::vector<SHeldMessage> g_held;

bool IsPlatformCategory(const char* pszCategory) {
    return pszCategory != nullptr && QByteArray(pszCategory).startsWith("qt.qpa");
}

// A fatal message while the platform starts means it could not: nothing else runs by then.
void OnStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& strText) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", CDisplayGuard::NoDisplayLine(g_pszProgram).c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (IsPlatformCategory(context.category)) {
        g_held.push_back({type, context.category, strText});
        return;
    }
    g_pfnPrevious(type, context, strText);
}

}  // namespace

CDisplayGuard::CDisplayGuard(const char* pszProgram) : m_bActive(true) {
    g_pszProgram = pszProgram;
    g_pfnPrevious = qInstallMessageHandler(OnStartupMessage);
}

CDisplayGuard::~CDisplayGuard() {
    Release();
}

void CDisplayGuard::Release() {
    if (!m_bActive)
        return;
    m_bActive = false;
    qInstallMessageHandler(g_pfnPrevious);
    for (const SHeldMessage& held : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.strCategory.c_str());
        g_pfnPrevious(held.type, context, held.strText);
    }
    g_held.clear();
}

std::string CDisplayGuard::NoDisplayLine(const char* pszProgram) {
    return std::string(pszProgram) +
           ": no display can be opened: run it inside a desktop session, or set "
           "QT_QPA_PLATFORM=offscreen for a run without a screen";
}
