#include "viewer/CLegendWidget.h"

#include <QPainter>
#include <cmath>

CLegendWidget::CLegendWidget(const SChartPlan& plan, QWidget* pParent)
    : QWidget(pParent), m_legend(plan) {
    setObjectName(plan.strKey + QStringLiteral("-legend"));
    setAccessibleName(QStringLiteral("Legend of %1").arg(plan.strTitle));
    setAccessibleDescription(m_legend.Text());
    QFont legendFont = font();
    legendFont.setPointSizeF(8);
    setFont(legendFont);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int CLegendWidget::heightForWidth(int nWidth) const {
    return static_cast<int>(std::ceil(m_legend.HeightFor(nWidth - 8, font()))) + 4;
}

QSize CLegendWidget::sizeHint() const {
    return QSize(300, heightForWidth(300));
}

QSize CLegendWidget::minimumSizeHint() const {
    // Narrow is fine: the entries wrap.
    return QSize(60, heightForWidth(width() > 0 ? width() : 300));
}

void CLegendWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_legend.Paint(painter, QRectF(rect()).adjusted(4, 2, -4, -2), font());
}
