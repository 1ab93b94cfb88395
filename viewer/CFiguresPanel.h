// The figures of a signature beside its plots: what the file is, then each figure of the
// analysis' catalogue, and with a baseline the baseline's value and the difference (this file
// less the baseline). A missing figure's row carries the note that says why.
#pragma once

#include <QTreeWidget>

#include "viewer/CPressureUnit.h"
#include "viewer/SSignatureDocument.h"

class CFiguresPanel : public QTreeWidget {
    Q_OBJECT

public:
    explicit CFiguresPanel(QWidget* pParent = nullptr);

    void Show(const SSignatureDocument& doc, const SSignatureDocument* pBaseline);
    // Pressure figures in psi, kPa or bar from the next Show on.
    void SetPressureUnit(CPressureUnit::EUnit eUnit) { m_ePressureUnit = eUnit; }

    // The text of a figure's value as the panel and the report show it: "-" when it is missing.
    static QString FormatValue(const SFigure& figure);
    static QString FormatValue(const std::optional<double>& value, int nDecimals);
    static QString FormatDifference(const SFigure& figure, const SFigure* pBase);
    static QString StepTitle(const SSignatureDocument& doc, int nStep);
    // The worst grade of the file, "-" when nothing is graded.
    static QString StatusText(const SSignatureDocument& doc);
    // The figure of the baseline's row that matches one of this file's, nullptr without one.
    static const SFigure* Match(const SFigure& figure, const std::vector<SFigure>* pBaseRow);
    // The baseline's row at the same place: its file figures, step or reversal.
    static const std::vector<SFigure>* BaseRow(const SSignatureDocument* pBaseline,
                                               EFigureScope eScope, std::size_t nIndex);

private:
    QTreeWidgetItem* AddGroup(const QString& strTitle);
    QTreeWidgetItem* AddStepGroup(const SSignatureDocument& doc, int nStep);
    void AddInfo(QTreeWidgetItem* pGroup, const QString& strName, const QString& strValue,
                 const QString& strBaseline);
    void AddStatus(QTreeWidgetItem* pGroup, const QString& strName, const SSignatureDocument& doc);
    void AddRow(QTreeWidgetItem* pGroup, const std::vector<SFigure>& row,
                const std::vector<SFigure>* pBaseRow, bool bBaseline);
    void AddFigure(QTreeWidgetItem* pGroup, const SFigure& original, const SFigure* pOriginalBase,
                   bool bBaseline);
    // A pressure figure in the unit chosen (info holds its unit and decimals); none for the
    // others and in psi.
    std::optional<SFigure> InPressureUnit(const SFigure& figure, SFigureInfo& info) const;

    int m_nGradeColumn = -1;   // -1 when nothing is graded
    bool m_bBaseline = false;  // the baseline's columns shown

    CPressureUnit::EUnit m_ePressureUnit = CPressureUnit::kPsi;
    QList<QTreeWidgetItem*> m_groups;      // built before they go into the tree
    QList<QTreeWidgetItem*> m_stepGroups;  // not spanned, many
    QList<QTreeWidgetItem*> m_infos;       // what the file is: spanned once in the tree
};
