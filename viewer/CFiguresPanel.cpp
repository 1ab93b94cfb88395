#include "viewer/CFiguresPanel.h"

#include <QHeaderView>
#include <cmath>
#include <map>

CFiguresPanel::CFiguresPanel(QWidget* pParent) : QTreeWidget(pParent) {
    setObjectName(QStringLiteral("figures"));
    setAccessibleName(QStringLiteral("Figures"));
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    header()->setStretchLastSection(false);
    header()->setAccessibleName(QStringLiteral("Figure columns"));
}

QString CFiguresPanel::FormatValue(const std::optional<double>& value, int nDecimals) {
    // Always the full stop, whatever locale the environment gives Qt.
    if (!value || !std::isfinite(*value))
        return QStringLiteral("-");
    return QString::number(*value, 'f', nDecimals);
}

QString CFiguresPanel::FormatDifference(const SFigure& figure, const SFigure* pBase) {
    if (!pBase || !figure.value || !pBase->value)
        return QStringLiteral("-");
    // A difference that rounds to nothing is shown as zero, without a sign.
    const double fDifference = *figure.value - *pBase->value;
    const double fLeast = 0.5 * std::pow(10.0, -figure.nDecimals);
    if (std::abs(fDifference) < fLeast)
        return FormatValue(0.0, figure.nDecimals);
    const QString strNumber = FormatValue(fDifference, figure.nDecimals);
    return fDifference > 0 ? QStringLiteral("+") + strNumber : strNumber;
}

QString CFiguresPanel::StepTitle(const SSignatureDocument& doc, int nStep) {
    QString strTitle = QStringLiteral("Step %1").arg(nStep + 1);
    if (nStep >= 0 && nStep < static_cast<int>(doc.steps.size())) {
        const SStepMark& step = doc.steps[static_cast<std::size_t>(nStep)];
        strTitle += QStringLiteral(": %1 to %2 %")
                        .arg(FormatValue(step.fFromPercent, 1), FormatValue(step.fToPercent, 1));
    }
    return strTitle;
}

void CFiguresPanel::Show(const SSignatureDocument& doc, const SSignatureDocument* pBaseline) {
    clear();
    const bool bBaseline = pBaseline != nullptr;
    QStringList headers{QStringLiteral("Figure"), QStringLiteral("Value"), QStringLiteral("Unit")};
    if (bBaseline)
        headers << QStringLiteral("Baseline") << QStringLiteral("Difference");
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);

    QTreeWidgetItem* pFile = AddGroup(QStringLiteral("File"));
    auto base = [&](const QString& strValue) { return bBaseline ? strValue : QString(); };
    AddInfo(pFile, QStringLiteral("Tag"), doc.strTag, base(bBaseline ? pBaseline->strTag : ""));
    AddInfo(pFile, QStringLiteral("Date"), doc.strDate, base(bBaseline ? pBaseline->strDate : ""));
    AddInfo(pFile, QStringLiteral("Type"), doc.TypeName(),
            base(bBaseline ? pBaseline->TypeName() : ""));
    AddInfo(pFile, QStringLiteral("Samples"), QString::number(doc.SampleCount()),
            base(bBaseline ? QString::number(pBaseline->SampleCount()) : ""));
    AddInfo(pFile, QStringLiteral("Pressures"),
            doc.bPressure ? QStringLiteral("Yes") : QStringLiteral("No"),
            base(bBaseline ? (pBaseline->bPressure ? QStringLiteral("Yes") : QStringLiteral("No"))
                           : ""));

    QTreeWidgetItem* pFigures = AddGroup(QStringLiteral("Figures"));
    std::map<int, QTreeWidgetItem*> stepGroups;
    for (const SFigure& figure : doc.figures) {
        const SFigure* pBase = bBaseline ? pBaseline->FindFigure(figure.strKey) : nullptr;
        QTreeWidgetItem* pGroup = pFigures;
        if (figure.nStep >= 0) {
            QTreeWidgetItem*& pStep = stepGroups[figure.nStep];
            if (!pStep)
                pStep = AddGroup(StepTitle(doc, figure.nStep));
            pGroup = pStep;
        }
        AddFigure(pGroup, figure, pBase, bBaseline);
    }
    expandAll();
    for (int nColumn = 0; nColumn < columnCount(); ++nColumn)
        resizeColumnToContents(nColumn);
}

QTreeWidgetItem* CFiguresPanel::AddGroup(const QString& strTitle) {
    auto* pItem = new QTreeWidgetItem(this, QStringList{strTitle});
    QFont font = pItem->font(0);
    font.setBold(true);
    pItem->setFont(0, font);
    pItem->setFirstColumnSpanned(true);
    return pItem;
}

void CFiguresPanel::AddInfo(QTreeWidgetItem* pGroup, const QString& strName,
                            const QString& strValue, const QString& strBaseline) {
    auto* pItem = new QTreeWidgetItem(pGroup, QStringList{strName, strValue});
    if (columnCount() > 3)
        pItem->setText(3, strBaseline);
}

void CFiguresPanel::AddFigure(QTreeWidgetItem* pGroup, const SFigure& figure, const SFigure* pBase,
                              bool bBaseline) {
    auto* pItem = new QTreeWidgetItem(
        pGroup,
        QStringList{figure.strName, FormatValue(figure.value, figure.nDecimals), figure.strUnit});
    pItem->setData(0, Qt::UserRole, figure.strKey);
    pItem->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    if (bBaseline) {
        pItem->setText(3,
                       pBase ? FormatValue(pBase->value, figure.nDecimals) : QStringLiteral("-"));
        pItem->setText(4, FormatDifference(figure, pBase));
        pItem->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        pItem->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
}
