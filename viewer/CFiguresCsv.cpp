#include "viewer/CFiguresCsv.h"

#include <QStringList>

#include "analysis/CFigureFormat.h"
#include "viewer/CFiguresPanel.h"

QString CFiguresCsv::Field(const QString& strText) {
    if (!strText.contains(QLatin1Char(',')) && !strText.contains(QLatin1Char('"')) &&
        !strText.contains(QLatin1Char('\n')))
        return strText;
    QString strQuoted = strText;
    strQuoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QStringLiteral("\"%1\"").arg(strQuoted);
}

QString CFiguresCsv::Text(const SSignatureDocument& doc, const SSignatureDocument* pBaseline) {
    const bool bGraded = doc.figures.status.has_value();
    QStringList header{QStringLiteral("tag"), QStringLiteral("date"),   QStringLiteral("where"),
                       QStringLiteral("key"), QStringLiteral("figure"), QStringLiteral("value"),
                       QStringLiteral("unit")};
    if (pBaseline)
        header << QStringLiteral("baseline") << QStringLiteral("difference");
    if (bGraded)
        header << QStringLiteral("grade");
    QStringList lines{header.join(QLatin1Char(','))};
    auto addRow = [&](const std::vector<SFigure>& row, EFigureScope eScope, std::size_t nIndex) {
        const std::vector<SFigure>* pBaseRow = CFiguresPanel::BaseRow(pBaseline, eScope, nIndex);
        for (const SFigure& figure : row) {
            if (!figure.bOffered)
                continue;
            // An empty value is a figure the signature does not allow, not a zero.
            const QString strValue =
                figure.value ? QString::fromStdString(CFigureFormat::Value(figure)) : QString();
            QStringList fields{doc.strTag,
                               doc.strDate,
                               QString::fromStdString(CFigureFormat::Where(eScope, nIndex)),
                               QString::fromUtf8(figure.pInfo->pszKey),
                               QString::fromUtf8(figure.pInfo->pszName),
                               strValue,
                               QString::fromUtf8(figure.pInfo->pszUnit)};
            if (pBaseline) {
                const SFigure* pBase = CFiguresPanel::Match(figure, pBaseRow);
                fields << (pBase && pBase->value
                               ? QString::fromStdString(CFigureFormat::Value(*pBase))
                               : QString());
                const QString strDifference = CFiguresPanel::FormatDifference(figure, pBase);
                fields << (strDifference == QLatin1String(CFigureFormat::None()) ? QString()
                                                                                 : strDifference);
            }
            if (bGraded)
                fields << QString::fromStdString(CFigureFormat::GradeText(figure));
            for (QString& strField : fields)
                strField = Field(strField);
            lines << fields.join(QLatin1Char(','));
        }
    };
    addRow(doc.figures.file, EFigureScope::File, 0);
    for (std::size_t i = 0; i < doc.figures.reversals.size(); ++i)
        addRow(doc.figures.reversals[i], EFigureScope::Reversal, i);
    for (std::size_t i = 0; i < doc.figures.steps.size(); ++i)
        addRow(doc.figures.steps[i], EFigureScope::Step, i);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
