// Dialog units: a layout measured in the dialog font's average character size, so a dialog
// keeps its proportions at any font size and screen density.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    int BaseX() const { return m_nBaseX; }  // average character width in pixels
    int BaseY() const { return m_nBaseY; }  // character height in pixels

    // x and width in quarters of BaseX, y and height in eighths of BaseY.
    QRect ToPixels(int x, int y, int cx, int cy) const;
    QSize ToPixels(int cx, int cy) const;

    // The dialogs' font: 8-point "MS Sans Serif", or the nearest sans-serif the platform has.
    static QFont DialogFont();

private:
    int X(int n) const;
    int Y(int n) const;

    int m_nBaseX;
    int m_nBaseY;
};
