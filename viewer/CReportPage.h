// The pages of the PDF report as they fill: where the next block goes, a new page when a block
// does not fit, paragraphs that wrap, and each page's footer.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPdfWriter;

class CReportPage {
public:
    // Units of 1/96 inch, so plots are drawn at the size they have on screen.
    static constexpr int DOTS_PER_INCH = 96;

    CReportPage(QPdfWriter& writer, QPainter& painter, const QString& strFooter);

    QPainter& Painter() { return m_painter; }
    // What is left of this page below the blocks drawn so far.
    QRectF Free() const;
    void MoveTo(double fTop) { m_fTop = fTop; }
    void Skip(double fGap) { m_fTop += fGap; }
    // A new page unless this much height is left; false when even a new page has not room.
    bool Ensure(double fHeight);
    void NewPage();
    int Number() const { return m_nPage; }
    // Wrapped to the page's width; a paragraph taller than the room left starts a new page.
    void Paragraph(const QString& strText, const QFont& font, const QColor& color = Qt::black);

    static QFont Font(double fPoints, bool bBold = false);

private:
    void Footer();

    QPdfWriter& m_writer;
    QPainter& m_painter;
    QString m_strFooter;
    QRectF m_body;  // the page within its margins, footer aside
    double m_fTop = 0;
    int m_nPage = 1;
};
