// One valve's history from the store: its figures over the years with the limits of the valve
// sheet in force, and its signatures in a list; a point or a row opens that signature, with an
// earlier one (as found, say) as its baseline.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/SHistoryRecord.h"

class CChartView;
class CHistoryStore;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

class CHistoryView : public QWidget {
    Q_OBJECT

public:
    // The store must outlive the view. CHistoryError from the store reaches the caller.
    CHistoryView(CHistoryStore& store, QWidget* pParent = nullptr);

    // The valves in the store; false when there is none of that tag.
    bool ShowTag(const QString& strTag);
    QString Tag() const;
    const std::vector<SHistoryRecord>& Records() const { return m_records; }
    const std::vector<CChartView*>& Charts() const { return m_charts; }
    QTreeWidget* List() const { return m_pList; }
    QComboBox* BaselineBox() const { return m_pBaselineBox; }

    // Opens the selected signature (with the baseline chosen), as its Open button does.
    void OpenSelected();
    void SelectRecord(std::int64_t nId);

signals:
    // nBaselineId 0: none.
    void OpenRequested(std::int64_t nId, std::int64_t nBaselineId);

private:
    void FillTags();
    void Refill();
    void FillList();
    void FillBaselineBox();
    void FillTrends();
    void OnPointClicked(const QPointF& value);
    std::int64_t SelectedId() const;
    static QString RecordTitle(const SHistoryRecord& record);
    // A record's status as the history window lists it: the analysis' word, or "not graded".
    static QString StatusText(const std::optional<std::string>& strStatus);

    CHistoryStore& m_store;
    QComboBox* m_pTagBox = nullptr;
    QLabel* m_pWhere = nullptr;
    QWidget* m_pTrends = nullptr;
    QGridLayout* m_pGrid = nullptr;
    QTreeWidget* m_pList = nullptr;
    QComboBox* m_pBaselineBox = nullptr;
    QPushButton* m_pOpenButton = nullptr;
    std::vector<QWidget*> m_cells;
    std::vector<CChartView*> m_charts;
    std::vector<SHistoryRecord> m_records;  // of the tag shown, in date order
    bool m_bFilling = false;
};
