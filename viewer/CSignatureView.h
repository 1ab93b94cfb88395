// One open signature: its plots in a grid and the figures panel beside them.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "viewer/CPressureUnit.h"
#include "viewer/SSignatureDocument.h"

class CChartView;
class CLegendWidget;
struct SChartPlan;
class CFiguresPanel;
class QGridLayout;
class QLabel;
class QSplitter;

class CSignatureView : public QWidget {
    Q_OBJECT

public:
    CSignatureView(std::shared_ptr<const SSignatureDocument> pDoc, QWidget* pParent = nullptr);

    const SSignatureDocument& Document() const { return *m_pDoc; }
    const std::shared_ptr<const SSignatureDocument>& SharedDocument() const { return m_pDoc; }
    const SSignatureDocument* Baseline() const { return m_pBaseline.get(); }
    // None (nullptr) takes the overlay away.
    void SetBaseline(std::shared_ptr<const SSignatureDocument> pBaseline);
    // Why the baseline does not fit this signature (another test, another valve); empty if it
    // fits or there is none.
    const QStringList& BaselineProblems() const { return m_baselineProblems; }

    CPressureUnit::EUnit PressureUnit() const { return m_ePressureUnit; }
    void SetPressureUnit(CPressureUnit::EUnit eUnit);

    const std::vector<CChartView*>& Charts() const { return m_charts; }
    const std::vector<CLegendWidget*>& Legends() const { return m_legends; }
    CFiguresPanel* Panel() const { return m_pPanel; }
    // The reader's warnings and why figures are missing, in sentences under the panel.
    QLabel* Notes() const { return m_pNotes; }
    // The plot that has the focus, or the first.
    CChartView* CurrentChart() const;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void Rebuild();
    // Gives the panel the width its columns need, up to what the plots can spare.
    void FitPanel();
    // The narrowest a column of plots is given beside the figures panel.
    static constexpr int PLOT_WIDTH_LEAST = 340;
    void ShowNotes();
    QWidget* NewPlotCell(const SChartPlan& plan);

signals:
    // The reading of the plot under the pointer; empty when it leaves.
    void ReadingChanged(const QString& strReading);

private:
    std::shared_ptr<const SSignatureDocument> m_pDoc;
    std::shared_ptr<const SSignatureDocument> m_pBaseline;
    QSplitter* m_pSplitter = nullptr;
    QWidget* m_pPlots = nullptr;
    QGridLayout* m_pGrid = nullptr;
    QWidget* m_pSide = nullptr;
    CFiguresPanel* m_pPanel = nullptr;
    QLabel* m_pNotes = nullptr;
    std::vector<CChartView*> m_charts;
    std::vector<CLegendWidget*> m_legends;
    std::vector<QWidget*> m_cells;
    QStringList m_baselineProblems;
    CPressureUnit::EUnit m_ePressureUnit = CPressureUnit::kPsi;
};
