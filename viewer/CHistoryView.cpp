#include "viewer/CHistoryView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CGradeStatus.h"
#include "analysis/CValveSheetReader.h"
#include "history/CHistoryStore.h"
#include "viewer/CChartView.h"
#include "viewer/CPlotCell.h"
#include "viewer/CStatusColour.h"
#include "viewer/CTrendBuilder.h"

namespace {
QString Text(const std::string& str) {
    return QString::fromLocal8Bit(str.data(), static_cast<qsizetype>(str.size()));
}

// The trends shown, a plot each: the catalogue says which figures each draws; the first one's
// limits go across.
struct STrendSpec {
    ETrendGroup eGroup;
    const char* pszKey;
    const char* pszTitle;
    const char* pszQuantity;  // the value axis' title, before the first figure's unit
};
const STrendSpec g_trends[] = {
    {ETrendGroup::Friction, "trend-friction", "Friction over time", "Friction"},
    {ETrendGroup::BenchSet, "trend-bench-set", "Bench set over time", "Net pressure"},
    {ETrendGroup::DeadBand, "trend-dead-band", "Hysteresis and dead band over time", "Travel"},
    {ETrendGroup::StepResponse, "trend-step", "Step response over time", "Time"},
};

enum EColumn { kDate, kType, kAs, kStatus, kTechnician, kWorkOrder, kNote, kColumns };
}  // namespace

CHistoryView::CHistoryView(CHistoryStore& store, QWidget* pParent)
    : QWidget(pParent), m_store(store) {
    setObjectName(QStringLiteral("history"));
    setAccessibleName(QStringLiteral("Valve history"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    auto* pTop = new QHBoxLayout;
    auto* pTagLabel = new QLabel(QStringLiteral("&Valve:"), this);
    m_pTagBox = new QComboBox(this);
    m_pTagBox->setObjectName(QStringLiteral("tagBox"));
    m_pTagBox->setAccessibleName(QStringLiteral("Valve"));
    m_pTagBox->setAccessibleDescription(QStringLiteral("The valve whose history is shown"));
    m_pTagBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pTagLabel->setBuddy(m_pTagBox);
    m_pWhere = new QLabel(this);
    m_pWhere->setObjectName(QStringLiteral("store"));
    m_pWhere->setAccessibleName(QStringLiteral("History store"));
    pTop->addWidget(pTagLabel);
    pTop->addWidget(m_pTagBox);
    pTop->addSpacing(12);
    pTop->addWidget(m_pWhere, 1);
    pLayout->addLayout(pTop);

    auto* pSplitter = new QSplitter(Qt::Vertical, this);
    pSplitter->setAccessibleName(QStringLiteral("Trends and signatures"));
    m_pTrends = new QWidget(pSplitter);
    m_pTrends->setAccessibleName(QStringLiteral("Trends"));
    m_pGrid = new QGridLayout(m_pTrends);
    m_pGrid->setContentsMargins(0, 0, 0, 0);
    m_pGrid->setSpacing(2);
    auto* pLower = new QWidget(pSplitter);
    auto* pLowerLayout = new QVBoxLayout(pLower);
    pLowerLayout->setContentsMargins(0, 0, 0, 0);
    m_pList = new QTreeWidget(pLower);
    m_pList->setObjectName(QStringLiteral("records"));
    m_pList->setAccessibleName(QStringLiteral("Signatures of the valve"));
    m_pList->header()->setAccessibleName(QStringLiteral("Signature columns"));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAlternatingRowColors(true);
    m_pList->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Type"), QStringLiteral("As"),
                              QStringLiteral("Status"), QStringLiteral("Technician"),
                              QStringLiteral("Work order"), QStringLiteral("Note")});
    pLowerLayout->addWidget(m_pList, 1);
    auto* pButtons = new QHBoxLayout;
    auto* pBaseLabel = new QLabel(QStringLiteral("&Baseline:"), pLower);
    m_pBaselineBox = new QComboBox(pLower);
    m_pBaselineBox->setObjectName(QStringLiteral("historyBaselineBox"));
    m_pBaselineBox->setAccessibleName(QStringLiteral("Baseline from the history"));
    m_pBaselineBox->setAccessibleDescription(
        QStringLiteral("An earlier signature of the valve drawn under the one opened"));
    m_pBaselineBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pBaseLabel->setBuddy(m_pBaselineBox);
    m_pOpenButton = new QPushButton(QStringLiteral("&Open Signature"), pLower);
    m_pOpenButton->setObjectName(QStringLiteral("openRecord"));
    pButtons->addWidget(pBaseLabel);
    pButtons->addWidget(m_pBaselineBox);
    pButtons->addStretch(1);
    pButtons->addWidget(m_pOpenButton);
    pLowerLayout->addLayout(pButtons);
    pSplitter->setStretchFactor(0, 3);
    pSplitter->setStretchFactor(1, 1);
    pSplitter->setSizes({560, 200});
    pLayout->addWidget(pSplitter, 1);

    connect(m_pTagBox, &QComboBox::currentIndexChanged, this, [this]() {
        if (!m_bFilling)
            Refill();
    });
    connect(m_pList, &QTreeWidget::currentItemChanged, this, [this]() { FillBaselineBox(); });
    connect(m_pList, &QTreeWidget::itemActivated, this, [this]() { OpenSelected(); });
    connect(m_pOpenButton, &QPushButton::clicked, this, &CHistoryView::OpenSelected);
    m_pWhere->setText(QStringLiteral("History: %1").arg(Text(m_store.Where())));
    FillTags();
}

void CHistoryView::FillTags() {
    std::set<QString> tags;
    for (const SHistoryRecord& record : m_store.List())
        tags.insert(Text(record.strTag));
    m_bFilling = true;
    m_pTagBox->clear();
    for (const QString& strTag : tags)
        m_pTagBox->addItem(strTag);
    m_bFilling = false;
    Refill();
}

bool CHistoryView::ShowTag(const QString& strTag) {
    const int nIndex = m_pTagBox->findText(strTag);
    if (nIndex < 0)
        return false;
    m_pTagBox->setCurrentIndex(nIndex);
    Refill();
    return true;
}

QString CHistoryView::Tag() const {
    return m_pTagBox->currentText();
}

void CHistoryView::Refill() {
    m_records.clear();
    if (!Tag().isEmpty()) {
        SListFilter filter;
        filter.strTag = Tag().toLocal8Bit().toStdString();
        m_records = m_store.List(filter);
    }
    FillList();
    FillTrends();
    FillBaselineBox();
}

QString CHistoryView::StatusText(const std::optional<std::string>& strStatus) {
    // The analysis' words for its statuses; a key this program does not know (a newer one's)
    // as it is.
    if (!strStatus)
        return QStringLiteral("not graded");
    const std::optional<EGradeStatus> eStatus = CGradeStatus::FromKey(*strStatus);
    return eStatus ? QString::fromUtf8(CGradeStatus::Name(*eStatus)) : Text(*strStatus);
}

QString CHistoryView::RecordTitle(const SHistoryRecord& record) {
    QString strTitle = Text(record.strDate);
    if (!record.strAs.empty())
        strTitle += QStringLiteral(" ") + Text(record.strAs);
    return strTitle + QStringLiteral(" (%1, #%2)").arg(Text(record.strType)).arg(record.nId);
}

void CHistoryView::FillList() {
    m_pList->clear();
    for (const SHistoryRecord& record : m_records) {
        QStringList cells(kColumns);
        cells[kDate] = Text(record.strDate);
        cells[kType] = Text(record.strType);
        cells[kAs] = Text(record.strAs);
        cells[kStatus] = StatusText(record.strStatus);
        cells[kTechnician] = Text(record.strTechnician);
        cells[kWorkOrder] = Text(record.strWorkOrder);
        cells[kNote] = Text(record.strNote);
        auto* pItem = new QTreeWidgetItem(m_pList, cells);
        pItem->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(record.nId));
        const std::optional<EGradeStatus> eStatus =
            record.strStatus ? CGradeStatus::FromKey(*record.strStatus) : std::nullopt;
        if (eStatus)
            pItem->setForeground(kStatus, CStatusColour::Text(*eStatus));
        else if (!record.strStatus)
            pItem->setToolTip(kStatus, QStringLiteral("No limit of the valve sheet kept with the "
                                                      "record, nor a default, applies to its "
                                                      "figures"));
    }
    for (int nColumn = 0; nColumn < kNote; ++nColumn)
        m_pList->resizeColumnToContents(nColumn);
    if (m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(m_pList->topLevelItemCount() - 1));
}

std::int64_t CHistoryView::SelectedId() const {
    const QTreeWidgetItem* pItem = m_pList->currentItem();
    return pItem ? pItem->data(0, Qt::UserRole).toLongLong() : 0;
}

void CHistoryView::SelectRecord(std::int64_t nId) {
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        if (m_pList->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == nId)
            m_pList->setCurrentItem(m_pList->topLevelItem(i));
}

void CHistoryView::FillBaselineBox() {
    const std::int64_t nSelected = SelectedId();
    m_pBaselineBox->clear();
    m_pBaselineBox->addItem(QStringLiteral("None"), QVariant::fromValue<qint64>(0));
    // Proposed: the latest as-found signature of the same test before the one selected, else
    // the latest of the same test before it.
    const auto selected = std::find_if(m_records.begin(), m_records.end(),
                                       [&](const SHistoryRecord& r) { return r.nId == nSelected; });
    int nEarlier = 0;
    int nAsFound = 0;
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (it == selected)
            continue;
        m_pBaselineBox->addItem(RecordTitle(*it), QVariant::fromValue<qint64>(it->nId));
        if (selected != m_records.end() && it < selected && it->strType == selected->strType) {
            nEarlier = m_pBaselineBox->count() - 1;
            if (it->strAs == "as-found")
                nAsFound = nEarlier;
        }
    }
    m_pBaselineBox->setCurrentIndex(nAsFound != 0 ? nAsFound : nEarlier);
    m_pOpenButton->setEnabled(nSelected != 0);
}

void CHistoryView::FillTrends() {
    for (QWidget* pCell : m_cells)
        delete pCell;
    m_cells.clear();
    m_charts.clear();
    // The limits of the latest sheet in force; a sheet that no longer reads gives none.
    SValveSheet sheet;
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
        if (!it->strValveSheet.empty()) {
            CValveSheetReader reader;
            if (reader.Parse(it->strValveSheet))
                sheet = reader.Sheet();
            break;
        }
    const std::string strTag = Tag().toLocal8Bit().toStdString();
    int nIndex = 0;
    for (const STrendSpec& spec : g_trends) {
        const std::vector<const SFigureInfo*> figures = CFigureCatalogue::TrendFigures(spec.eGroup);
        std::vector<STrendLine> lines;
        for (const SFigureInfo* pInfo : figures) {
            STrendLine line;
            line.strName = QString::fromUtf8(pInfo->pszName);
            for (const STrendPoint& point : m_store.Trend(strTag, pInfo->pszKey))
                line.values.push_back({point.nId, Text(point.strDate), point.fValue});
            lines.push_back(std::move(line));
        }
        const auto limit = sheet.limits.find(figures.front()->pszKey);
        const QString strYTitle = QStringLiteral("%1 (%2)").arg(
            QString::fromLatin1(spec.pszQuantity), QString::fromUtf8(figures.front()->pszUnit));
        const SChartPlan plan = CTrendBuilder::Trend(
            QString::fromLatin1(spec.pszKey), QString::fromLatin1(spec.pszTitle), strYTitle, lines,
            limit != sheet.limits.end() ? limit->second : SLimit());
        auto* pCell = new CPlotCell(plan, m_pTrends);
        CChartView* pChart = pCell->Chart();
        connect(pChart, &CChartView::PointClicked, this,
                [this](const QString&, const QPointF& value) { OnPointClicked(value); });
        m_pGrid->addWidget(pCell, nIndex / 2, nIndex % 2);
        m_cells.push_back(pCell);
        m_charts.push_back(pChart);
        ++nIndex;
    }
    for (int i = 0; i < 2; ++i) {
        m_pGrid->setColumnStretch(i, 1);
        m_pGrid->setRowStretch(i, 1);
    }
}

void CHistoryView::OnPointClicked(const QPointF& value) {
    // The signature of the point's date; of several that day, the one whose figure is nearest.
    std::int64_t nBest = 0;
    double fBest = 0;
    for (const SHistoryRecord& record : m_records) {
        const std::optional<double> year = CTrendBuilder::YearOf(Text(record.strDate));
        if (!year || std::abs(*year - value.x()) > 1e-6)
            continue;
        for (const SFigureValue& figure : record.figures) {
            const double fDistance = std::abs(figure.fValue - value.y());
            if (nBest == 0 || fDistance < fBest) {
                nBest = record.nId;
                fBest = fDistance;
            }
        }
    }
    if (nBest == 0)
        return;
    SelectRecord(nBest);
    OpenSelected();
}

void CHistoryView::OpenSelected() {
    const std::int64_t nId = SelectedId();
    if (nId != 0)
        emit OpenRequested(nId, m_pBaselineBox->currentData().toLongLong());
}
