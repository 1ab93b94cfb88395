#include "viewer/CFiguresPanel.h"

#include <QHeaderView>
#include <cmath>

#include "analysis/CFigureFormat.h"
#include "analysis/CGradeStatus.h"
#include "viewer/CStatusColour.h"

CFiguresPanel::CFiguresPanel(QWidget* pParent) : QTreeWidget(pParent) {
    setObjectName(QStringLiteral("figures"));
    setAccessibleName(QStringLiteral("Figures"));
    setRootIsDecorated(true);
    setIndentation(12);  // the figures' columns need the room more than the tree's steps
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    header()->setStretchLastSection(false);
    header()->setAccessibleName(QStringLiteral("Figure columns"));
}

QString CFiguresPanel::FormatValue(const std::optional<double>& value, int nDecimals) {
    // The analysis' form: the full stop whatever locale Qt was given, never cut.
    return QString::fromStdString(CFigureFormat::Value(value, nDecimals));
}

QString CFiguresPanel::FormatValue(const SFigure& figure) {
    // The analysis' own text: yes and no, a bound as "< 0.100".
    return QString::fromStdString(CFigureFormat::Value(figure));
}

QString CFiguresPanel::FormatDifference(const SFigure& figure, const SFigure* pBase) {
    // A yes or no, or where or when something happened, has no difference worth a number.
    if (figure.pInfo->eKind == EFigureKind::YesNo || !figure.pInfo->bGradable)
        return QString();
    if (!pBase || !figure.value || !pBase->value)
        return QStringLiteral("-");
    // A difference that rounds to nothing is shown as zero, without a sign.
    const double fDifference = *figure.value - *pBase->value;
    const QString strNumber = FormatValue(fDifference, figure.pInfo->nDecimals);
    const double fLeast = 0.5 * std::pow(10.0, -figure.pInfo->nDecimals);
    return fDifference >= fLeast ? QStringLiteral("+") + strNumber : strNumber;
}

QString CFiguresPanel::StatusText(const SSignatureDocument& doc) {
    return doc.figures.status ? QString::fromUtf8(CGradeStatus::Name(*doc.figures.status))
                              : QStringLiteral("-");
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

const SFigure* CFiguresPanel::Match(const SFigure& figure, const std::vector<SFigure>* pBaseRow) {
    if (!pBaseRow)
        return nullptr;
    for (const SFigure& base : *pBaseRow)
        if (base.pInfo == figure.pInfo)
            return &base;
    return nullptr;
}

const std::vector<SFigure>* CFiguresPanel::BaseRow(const SSignatureDocument* pBaseline,
                                                   EFigureScope eScope, std::size_t nIndex) {
    if (!pBaseline)
        return nullptr;
    const SFigureList& base = pBaseline->figures;
    switch (eScope) {
        case EFigureScope::Step:
            return nIndex < base.steps.size() ? &base.steps[nIndex] : nullptr;
        case EFigureScope::Reversal:
            return nIndex < base.reversals.size() ? &base.reversals[nIndex] : nullptr;
        default:
            return &base.file;
    }
}

void CFiguresPanel::Show(const SSignatureDocument& doc, const SSignatureDocument* pBaseline) {
    // Filled hidden and without per-item updates, so a file of thousands of steps fills in a
    // time that grows with the number of rows only.
    setUpdatesEnabled(false);
    clear();
    const bool bBaseline = pBaseline != nullptr;
    m_bBaseline = bBaseline;
    QStringList headers{QStringLiteral("Figure"), QStringLiteral("Value"), QStringLiteral("Unit")};
    if (bBaseline)
        headers << QStringLiteral("Baseline") << QStringLiteral("Change");
    // The grades last, where there are any: the status' word, the limit in its tip, so the
    // columns fit beside the plots.
    const bool bGraded = doc.figures.status || (bBaseline && pBaseline->figures.status);
    m_nGradeColumn = bGraded ? static_cast<int>(headers.size()) : -1;
    if (m_nGradeColumn >= 0)
        headers << QStringLiteral("Grade");
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);
    if (bBaseline)
        headerItem()->setToolTip(4, QStringLiteral("This file's value less the baseline's"));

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
    // The statuses in the Grade column, where their words are as wide as the figures' are.
    if (bGraded) {
        AddStatus(pFile, QStringLiteral("Status"), doc);
        if (bBaseline)
            AddStatus(pFile, QStringLiteral("Status, baseline"), *pBaseline);
    }

    const SFigureList& figures = doc.figures;
    AddRow(AddGroup(QStringLiteral("Figures")), figures.file,
           BaseRow(pBaseline, EFigureScope::File, 0), bBaseline);
    for (std::size_t i = 0; i < figures.reversals.size(); ++i)
        AddRow(AddGroup(QString::fromStdString(CFigureFormat::Where(EFigureScope::Reversal, i))),
               figures.reversals[i], BaseRow(pBaseline, EFigureScope::Reversal, i), bBaseline);
    for (std::size_t i = 0; i < figures.steps.size(); ++i)
        AddRow(AddStepGroup(doc, static_cast<int>(i)), figures.steps[i],
               BaseRow(pBaseline, EFigureScope::Step, i), bBaseline);
    // Built apart and inserted at once: the view then sees one insertion, not one per row.
    addTopLevelItems(m_groups);
    for (QTreeWidgetItem* pItem : std::as_const(m_groups) + std::as_const(m_infos))
        pItem->setFirstColumnSpanned(true);
    addTopLevelItems(m_stepGroups);
    m_groups.clear();
    m_infos.clear();
    // A usual signature's steps open; thousands of them stay closed until asked for, so the
    // tree lays out a row per step rather than every figure of every step.
    constexpr qsizetype nStepsOpenMost = 50;
    const bool bStepsOpen = m_stepGroups.size() <= nStepsOpenMost;
    m_stepGroups.clear();
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (bStepsOpen || topLevelItem(i)->isFirstColumnSpanned())
            topLevelItem(i)->setExpanded(true);
    for (int nColumn = 0; nColumn < columnCount(); ++nColumn)
        resizeColumnToContents(nColumn);
    setUpdatesEnabled(true);
}

QTreeWidgetItem* CFiguresPanel::AddGroup(const QString& strTitle) {
    auto* pItem = new QTreeWidgetItem(QStringList{strTitle});
    QFont font = pItem->font(0);
    font.setBold(true);
    pItem->setFont(0, font);
    m_groups.append(pItem);
    return pItem;
}

QTreeWidgetItem* CFiguresPanel::AddStepGroup(const SSignatureDocument& doc, int nStep) {
    // Not spanned: the tree looks up every spanned row on each layout, which grows with the
    // square of a file's thousands of steps. The commands go in the value column instead.
    auto* pItem = new QTreeWidgetItem(QStringList{QStringLiteral("Step %1").arg(nStep + 1)});
    m_stepGroups.append(pItem);
    if (nStep >= 0 && nStep < static_cast<int>(doc.steps.size())) {
        const SStepMark& step = doc.steps[static_cast<std::size_t>(nStep)];
        pItem->setText(
            1, QStringLiteral("%1 to %2 %")
                   .arg(FormatValue(step.fFromPercent, 1), FormatValue(step.fToPercent, 1)));
    }
    QFont font = pItem->font(0);
    font.setBold(true);
    pItem->setFont(0, font);
    return pItem;
}

void CFiguresPanel::AddInfo(QTreeWidgetItem* pGroup, const QString& strName,
                            const QString& strValue, const QString& strBaseline) {
    // Across the row: a tag or a date would otherwise widen the columns of numbers.
    QString strText = QStringLiteral("%1: %2").arg(strName, strValue);
    if (m_bBaseline)
        strText += QStringLiteral(" (baseline: %1)").arg(strBaseline);
    m_infos.append(new QTreeWidgetItem(pGroup, QStringList{strText}));
}

void CFiguresPanel::AddStatus(QTreeWidgetItem* pGroup, const QString& strName,
                              const SSignatureDocument& doc) {
    auto* pItem = new QTreeWidgetItem(pGroup, QStringList{strName});
    pItem->setText(m_nGradeColumn, StatusText(doc));
    if (doc.figures.status)
        pItem->setForeground(m_nGradeColumn, CStatusColour::Text(*doc.figures.status));
}

void CFiguresPanel::AddRow(QTreeWidgetItem* pGroup, const std::vector<SFigure>& row,
                           const std::vector<SFigure>* pBaseRow, bool bBaseline) {
    for (const SFigure& figure : row)
        if (figure.bOffered)
            AddFigure(pGroup, figure, Match(figure, pBaseRow), bBaseline);
}

std::optional<SFigure> CFiguresPanel::InPressureUnit(const SFigure& figure,
                                                     SFigureInfo& info) const {
    // Pressures in the unit chosen, with about as many significant digits; the rest as they are.
    static const char* const s_pszUnits[][2] = {
        {"psi", "psi/%"}, {"kPa", "kPa/%"}, {"bar", "bar/%"}};
    const QString strUnit = QString::fromUtf8(figure.pInfo->pszUnit);
    const bool bRate = strUnit == QLatin1String("psi/%");
    if (m_ePressureUnit == CPressureUnit::kPsi || (strUnit != QLatin1String("psi") && !bRate))
        return std::nullopt;
    info = *figure.pInfo;
    info.pszUnit = s_pszUnits[m_ePressureUnit][bRate ? 1 : 0];
    info.nDecimals = m_ePressureUnit == CPressureUnit::kKPa ? std::max(0, info.nDecimals - 1)
                                                            : info.nDecimals + 1;
    SFigure shown = figure;
    shown.pInfo = &info;
    if (shown.value)
        *shown.value *= CPressureUnit::PerPsi(m_ePressureUnit);
    return shown;
}

void CFiguresPanel::AddFigure(QTreeWidgetItem* pGroup, const SFigure& original,
                              const SFigure* pOriginalBase, bool bBaseline) {
    SFigureInfo info;
    SFigureInfo baseInfo;
    const std::optional<SFigure> converted = InPressureUnit(original, info);
    const std::optional<SFigure> convertedBase =
        pOriginalBase ? InPressureUnit(*pOriginalBase, baseInfo) : std::nullopt;
    const SFigure& figure = converted ? *converted : original;
    const SFigure* pBase = convertedBase ? &*convertedBase : pOriginalBase;
    auto* pItem = new QTreeWidgetItem(
        pGroup, QStringList{QString::fromUtf8(figure.pInfo->pszName), FormatValue(figure),
                            QString::fromUtf8(figure.pInfo->pszUnit)});
    pItem->setData(0, Qt::UserRole, QString::fromStdString(figure.Path()));
    pItem->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    if (!figure.strNote.empty())
        pItem->setToolTip(1, QString::fromStdString(figure.strNote));
    if (m_nGradeColumn >= 0 && figure.grade) {
        // The grade as graded: its limit in the sheet's psi, with its unit named, in the tip.
        pItem->setText(m_nGradeColumn,
                       QString::fromUtf8(CGradeStatus::Name(figure.grade->eStatus)));
        pItem->setToolTip(m_nGradeColumn,
                          QString::fromStdString(CFigureFormat::GradeText(original)));
        // The status' colour on its word, and a tint over the row past a limit.
        pItem->setForeground(m_nGradeColumn, CStatusColour::Text(figure.grade->eStatus));
        if (const std::optional<QColor> tint = CStatusColour::Tint(figure.grade->eStatus))
            for (int nColumn = 0; nColumn < columnCount(); ++nColumn)
                pItem->setBackground(nColumn, *tint);
    }
    if (bBaseline) {
        pItem->setText(3, pBase ? FormatValue(*pBase) : QStringLiteral("-"));
        pItem->setText(4, FormatDifference(figure, pBase));
        pItem->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        pItem->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
}
