#include "app/CSystemMenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <map>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

std::map<const QObject*, CSystemMenu*> g_menusByWindow;

const CSystemMenu* MenuOf(const QObject* pWindow) {
    const auto found = g_menusByWindow.find(pWindow);
    return found != g_menusByWindow.end() ? found->second : nullptr;
}

// The window's own accessible object, with the menu's items among its actions. It asks for the
// menu each time: the window outlives its menu for a moment.
class CMenuWindowAccessible : public QAccessibleWidget {
public:
    explicit CMenuWindowAccessible(QWidget* pWindow)
        : QAccessibleWidget(pWindow, QAccessible::Dialog) {}

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() + MenuActions();
    }
    QString localizedActionName(const QString& strName) const override {
        return MenuActions().contains(strName) ? strName
                                               : QAccessibleWidget::localizedActionName(strName);
    }
    QString localizedActionDescription(const QString& strName) const override {
        return MenuActions().contains(strName)
                   ? strName
                   : QAccessibleWidget::localizedActionDescription(strName);
    }
    void doAction(const QString& strName) override {
        const CSystemMenu* pMenu = MenuOf(object());
        if (pMenu == nullptr || !pMenu->PostAction(strName))
            QAccessibleWidget::doAction(strName);
    }

private:
    QStringList MenuActions() const {
        const CSystemMenu* pMenu = MenuOf(object());
        return pMenu != nullptr ? pMenu->ActionNames() : QStringList();
    }
};

QAccessibleInterface* MenuWindowAccessible(const QString& strClass, QObject* pObject) {
    Q_UNUSED(strClass);
    if (MenuOf(pObject) == nullptr)
        return nullptr;
    return new CMenuWindowAccessible(static_cast<QWidget*>(pObject));
}

// The window's accessible object may exist already, made before the menu was: it is made again.
void UseMenuWindowAccessible(QWidget* pWindow) {
    static const bool s_bInstalled = (QAccessible::installFactory(MenuWindowAccessible), true);
    Q_UNUSED(s_bInstalled);
    QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pWindow);
    if (pInterface != nullptr && dynamic_cast<CMenuWindowAccessible*>(pInterface) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(pInterface));
}

QString WithoutMnemonics(const QString& strText) {
    QString strName;
    for (int i = 0; i < strText.size(); ++i) {
        if (strText[i] == u'&' && i + 1 < strText.size())
            ++i;  // "&&" stands for one ampersand
        strName += strText[i];
    }
    return strName;
}

}  // namespace

CSystemMenu::CSystemMenu(QWidget* pWindow, std::function<void(unsigned)> pfnCommand)
    : m_pWindow(pWindow), m_pfnCommand(std::move(pfnCommand)), m_menu(pWindow) {
    g_menusByWindow[pWindow] = this;
    UseMenuWindowAccessible(pWindow);
}

CSystemMenu::~CSystemMenu() {
    g_menusByWindow.erase(m_pWindow);
}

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
    m_items.push_back({nId, WithoutMnemonics(strText)});
}

unsigned CSystemMenu::Popup(const QPoint& ptGlobal) {
    if (m_menu.isEmpty())
        return 0;
    const QAction* pChosen = m_menu.exec(ptGlobal);
    return pChosen != nullptr ? pChosen->data().toUInt() : 0;
}

QStringList CSystemMenu::ActionNames() const {
    QStringList names;
    for (const SItem& item : m_items)
        names << item.strActionName;
    return names;
}

// The accessibility bus waits for the action's reply, and the command may run a modal box.
// While a box of the window's is open, the window takes no commands, as with the mouse.
bool CSystemMenu::PostAction(const QString& strName) const {
    for (const SItem& item : m_items) {
        if (item.strActionName != strName)
            continue;
        const QWidget* pModal = QApplication::activeModalWidget();
        if (pModal != nullptr && pModal != m_pWindow)
            return true;
        QTimer::singleShot(0, m_pWindow,
                           [pfnCommand = m_pfnCommand, nId = item.nId] { pfnCommand(nId); });
        return true;
    }
    return false;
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
