#include "viewer/CReportPage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace {
constexpr double g_fMargin = 40;
constexpr double g_fFooter = 18;
}  // namespace

CReportPage::CReportPage(QPdfWriter& writer, QPainter& painter, const QString& strFooter)
    : m_writer(writer), m_painter(painter), m_strFooter(strFooter) {
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    m_body = page.adjusted(g_fMargin, g_fMargin, -g_fMargin, -g_fMargin - g_fFooter);
    m_fTop = m_body.top();
    Footer();
}

QFont CReportPage::Font(double fPoints, bool bBold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(fPoints);
    font.setBold(bBold);
    return font;
}

QRectF CReportPage::Free() const {
    return QRectF(QPointF(m_body.left(), m_fTop), m_body.bottomRight());
}

bool CReportPage::Ensure(double fHeight) {
    if (Free().height() >= fHeight)
        return true;
    NewPage();
    return Free().height() >= fHeight;
}

void CReportPage::NewPage() {
    m_writer.newPage();
    ++m_nPage;
    m_fTop = m_body.top();
    Footer();
}

void CReportPage::Paragraph(const QString& strText, const QFont& font, const QColor& color) {
    m_painter.setFont(font);
    const int nFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF needed =
        m_painter.boundingRect(QRectF(m_body.left(), 0, m_body.width(), 1e6), nFlags, strText);
    Ensure(needed.height());
    m_painter.setPen(color);
    m_painter.drawText(QRectF(m_body.left(), m_fTop, m_body.width(), needed.height()), nFlags,
                       strText);
    m_painter.setPen(Qt::black);
    m_fTop += needed.height() + 2;
}

void CReportPage::Footer() {
    m_painter.save();
    m_painter.setFont(Font(7));
    m_painter.setPen(Qt::darkGray);
    const QRectF footer(m_body.left(), m_body.bottom() + 4, m_body.width(), g_fFooter);
    m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, m_strFooter);
    m_painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("Page %1").arg(m_nPage));
    m_painter.restore();
}
