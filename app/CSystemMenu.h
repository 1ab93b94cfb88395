// The window's system menu. On Windows the items go into the native menu and arrive as
// WM_SYSCOMMAND; elsewhere the window manager owns that menu, so the items stand in the
// window's context menu instead. Qt's accessibility tree leaves popups out, so the items are
// also actions of the window's accessible object, where a screen reader finds them.
#pragma once

#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

class QWidget;

class CSystemMenu {
public:
    // pfnCommand runs a command chosen other than through Popup.
    CSystemMenu(QWidget* pWindow, std::function<void(unsigned)> pfnCommand);
    ~CSystemMenu();
    CSystemMenu(const CSystemMenu&) = delete;
    CSystemMenu& operator=(const CSystemMenu&) = delete;

    // False when the window has no system menu to add to.
    bool Exists() const;
    void AppendSeparator();
    void AppendItem(unsigned nId, const QString& strText);

    // Shows the appended items at ptGlobal; the chosen command, or 0.
    unsigned Popup(const QPoint& ptGlobal);

    // The items as accessible actions: their texts without the mnemonic marks.
    QStringList ActionNames() const;
    // Runs the item named so once the caller has returned; false for no such item.
    bool PostAction(const QString& strName) const;

    // Windows: the command and parameter of a WM_SYSCOMMAND message.
    static bool IsSysCommand(const void* pMessage, unsigned* pnId, qintptr* plParam);

private:
    struct SItem {
        unsigned nId;
        QString strActionName;
    };

    QWidget* m_pWindow;
    std::function<void(unsigned)> m_pfnCommand;
    QMenu m_menu;
    std::vector<SItem> m_items;
};
