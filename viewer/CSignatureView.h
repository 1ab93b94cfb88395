// One open signature: its plots in a grid and the figures panel beside them.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "viewer/SSignatureDocument.h"

class CChartView;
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

    const std::vector<CChartView*>& Charts() const { return m_charts; }
    CFiguresPanel* Panel() const { return m_pPanel; }
    // The reader's warnings and why figures are missing, in sentences under the panel.
    QLabel* Notes() const { return m_pNotes; }
    // The plot that has the focus, or the first.
    CChartView* CurrentChart() const;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void Rebuild();
    // Gives the panel the width its columns need, up to a share of the view.
    void FitPanel();
    void ShowNotes();

    std::shared_ptr<const SSignatureDocument> m_pDoc;
    std::shared_ptr<const SSignatureDocument> m_pBaseline;
    QSplitter* m_pSplitter = nullptr;
    QWidget* m_pPlots = nullptr;
    QGridLayout* m_pGrid = nullptr;
    QWidget* m_pSide = nullptr;
    CFiguresPanel* m_pPanel = nullptr;
    QLabel* m_pNotes = nullptr;
    std::vector<CChartView*> m_charts;
    bool m_bPanelFitted = false;
};
