// The figures of a signature beside its plots: what the file is, then each figure, and with a
// baseline the baseline's value and the difference (this file less the baseline).
#pragma once

#include <QTreeWidget>

#include "viewer/SSignatureDocument.h"

class CFiguresPanel : public QTreeWidget {
    Q_OBJECT

public:
    explicit CFiguresPanel(QWidget* pParent = nullptr);

    void Show(const SSignatureDocument& doc, const SSignatureDocument* pBaseline);

    // The text of a figure's value as the panel and the report show it: "-" when it is missing.
    static QString FormatValue(const std::optional<double>& value, int nDecimals);
    static QString FormatDifference(const SFigure& figure, const SFigure* pBase);
    static QString StepTitle(const SSignatureDocument& doc, int nStep);

private:
    QTreeWidgetItem* AddGroup(const QString& strTitle);
    void AddInfo(QTreeWidgetItem* pGroup, const QString& strName, const QString& strValue,
                 const QString& strBaseline);
    void AddFigure(QTreeWidgetItem* pGroup, const SFigure& figure, const SFigure* pBase,
                   bool bBaseline);
};
