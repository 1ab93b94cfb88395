// The window's system menu. On Windows the items go into the native menu and arrive as
// WM_SYSCOMMAND; elsewhere the window manager owns that menu, so the items stand in the
// window's context menu instead.
#pragma once

#include <QMenu>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QWidget;

class CSystemMenu {
public:
    explicit CSystemMenu(QWidget* pWindow);

    // False when the window has no system menu to add to.
    bool Exists() const;
    void AppendSeparator();
    void AppendItem(unsigned nId, const QString& strText);

    // Shows the appended items at ptGlobal; the chosen command, or 0.
    unsigned Popup(const QPoint& ptGlobal);

    // Windows: the command and parameter of a WM_SYSCOMMAND message.
    static bool IsSysCommand(const void* pMessage, unsigned* pnId, qintptr* plParam);

private:
    QWidget* m_pWindow;
    QMenu m_menu;
};
