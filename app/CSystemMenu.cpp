#include "app/CSystemMenu.h"

#include <QAction>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

CSystemMenu::CSystemMenu(QWidget* pWindow) : m_pWindow(pWindow), m_menu(pWindow) {}

bool CSystemMenu::Exists() const {
    return m_pWindow->windowFlags().testFlag(Qt::WindowSystemMenuHint);
}

void CSystemMenu::AppendSeparator() {
#ifdef Q_OS_WIN
    AppendMenuW(GetSystemMenu(reinterpret_cast<HWND>(m_pWindow->winId()), FALSE), MF_SEPARATOR, 0,
                nullptr);
#else
    m_menu.addSeparator();  // a leading separator collapses, as in any QMenu
#endif
}

void CSystemMenu::AppendItem(unsigned nId, const QString& strText) {
#ifdef Q_OS_WIN
    AppendMenuW(GetSystemMenu(reinterpret_cast<HWND>(m_pWindow->winId()), FALSE), MF_STRING, nId,
                reinterpret_cast<LPCWSTR>(strText.utf16()));
#else
    m_menu.addAction(strText)->setData(nId);
#endif
}

unsigned CSystemMenu::Popup(const QPoint& ptGlobal) {
    if (m_menu.isEmpty())
        return 0;
    const QAction* pChosen = m_menu.exec(ptGlobal);
    return pChosen != nullptr ? pChosen->data().toUInt() : 0;
}

bool CSystemMenu::IsSysCommand(const void* pMessage, unsigned* pnId, qintptr* plParam) {
#ifdef Q_OS_WIN
    const MSG* pMsg = static_cast<const MSG*>(pMessage);
    if (pMsg->message != WM_SYSCOMMAND)
        return false;
    *pnId = static_cast<unsigned>(pMsg->wParam);
    *plParam = static_cast<qintptr>(pMsg->lParam);
    return true;
#else
    Q_UNUSED(pMessage);
    Q_UNUSED(pnId);
    Q_UNUSED(plParam);
    return false;
#endif
}
