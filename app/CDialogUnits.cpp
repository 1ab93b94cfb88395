#include "app/CDialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace {

// n * nNumerator / nDenominator, rounded half away from zero.
int MulDiv(int n, int nNumerator, int nDenominator) {
    const long long nProduct = static_cast<long long>(n) * nNumerator;
    const long long nHalf = nDenominator / 2;
    return static_cast<int>(nProduct >= 0 ? (nProduct + nHalf) / nDenominator
                                          : (nProduct - nHalf) / nDenominator);
}

}  // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average over both alphabets, rounded, as the Windows dialog manager measures it.
    const int cxAlphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_nBaseX = (cxAlphabet / 26 + 1) / 2;
    m_nBaseY = metrics.height();
}

QRect CDialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    // Convert both edges, so neighbouring controls that share an edge in dialog units still do.
    const int nLeft = X(x);
    const int nTop = Y(y);
    return QRect(nLeft, nTop, X(x + cx) - nLeft, Y(y + cy) - nTop);
}

QSize CDialogUnits::ToPixels(int cx, int cy) const {
    return QSize(X(cx), Y(cy));
}

QFont CDialogUnits::DialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int CDialogUnits::X(int n) const {
    return MulDiv(n, m_nBaseX, 4);
}

int CDialogUnits::Y(int n) const {
    return MulDiv(n, m_nBaseY, 8);
}
