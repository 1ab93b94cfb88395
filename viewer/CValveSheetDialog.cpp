#include "viewer/CValveSheetDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CValveSheetReader.h"

namespace {
enum ELimitColumn { kFigure, kMaintenance, kOutOfSpecification };

QString Number(const std::optional<double>& value) {
    return value ? QString::number(*value, 'g', 10) : QString();  // always the full stop
}

// Empty text is no value; anything else must be a number.
bool ReadNumber(const QString& strText, const QString& strField, std::optional<double>& value,
                QString& strError) {
    value.reset();
    if (strText.trimmed().isEmpty())
        return true;
    bool bOk = false;
    const double fValue = strText.trimmed().toDouble(&bOk);
    if (!bOk) {
        strError = QStringLiteral("%1: \"%2\" is not a number").arg(strField, strText);
        return false;
    }
    value = fValue;
    return true;
}
}  // namespace

CValveSheetDialog::CValveSheetDialog(const SValveSheet& sheet, QWidget* pParent)
    : QDialog(pParent) {
    setObjectName(QStringLiteral("valveSheet"));
    setWindowTitle(QStringLiteral("Valve Sheet"));
    setAccessibleName(windowTitle());
    auto* pLayout = new QVBoxLayout(this);
    auto* pForm = new QFormLayout;
    m_pTag = NewField("tag", QStringLiteral("Tag"));
    pForm->addRow(QStringLiteral("&Tag:"), m_pTag);
    m_pBenchLow = NewField("benchLow", QStringLiteral("Nameplate bench set, lower (psi)"));
    m_pBenchHigh = NewField("benchHigh", QStringLiteral("Nameplate bench set, upper (psi)"));
    auto* pBench = new QHBoxLayout;
    pBench->addWidget(m_pBenchLow);
    pBench->addWidget(new QLabel(QStringLiteral("to"), this));
    pBench->addWidget(m_pBenchHigh);
    pBench->addWidget(new QLabel(QStringLiteral("psi"), this));
    pForm->addRow(QStringLiteral("Nameplate &bench set:"), pBench);
    auto unitBox = [this](const char* pszName, const QString& strAccessible,
                          const QStringList& units) {
        auto* pBox = new QComboBox(this);
        pBox->setObjectName(QString::fromLatin1(pszName));
        pBox->setAccessibleName(strAccessible);
        pBox->addItems(units);
        return pBox;
    };
    m_pArea = NewField("area", QStringLiteral("Effective area"));
    m_pAreaUnit = unitBox("areaUnit", QStringLiteral("Area unit"),
                          {QStringLiteral("in2"), QStringLiteral("cm2"), QStringLiteral("mm2"),
                           QStringLiteral("m2")});
    auto* pArea = new QHBoxLayout;
    pArea->addWidget(m_pArea);
    pArea->addWidget(m_pAreaUnit);
    pForm->addRow(QStringLiteral("Effective &area:"), pArea);
    m_pStroke = NewField("stroke", QStringLiteral("Rated stroke"));
    m_pStrokeUnit = unitBox(
        "strokeUnit", QStringLiteral("Stroke unit"),
        {QStringLiteral("in"), QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m")});
    auto* pStroke = new QHBoxLayout;
    pStroke->addWidget(m_pStroke);
    pStroke->addWidget(m_pStrokeUnit);
    pForm->addRow(QStringLiteral("Rated &stroke:"), pStroke);
    m_pSupply = NewField("supply", QStringLiteral("Supply pressure (psi)"));
    pForm->addRow(QStringLiteral("S&upply (psi):"), m_pSupply);
    m_pPacking = new QComboBox(this);
    m_pPacking->setObjectName(QStringLiteral("packing"));
    m_pPacking->setAccessibleName(QStringLiteral("Packing"));
    m_pPacking->setEditable(true);
    m_pPacking->addItems({QString(), QStringLiteral("PTFE"), QStringLiteral("Graphite")});
    m_pPacking->lineEdit()->setAccessibleName(QStringLiteral("Packing"));
    pForm->addRow(QStringLiteral("&Packing:"), m_pPacking);
    pLayout->addLayout(pForm);

    pLayout->addWidget(new QLabel(
        QStringLiteral("&Limits (empty: none; above the first the figure needs maintenance, above "
                       "the second it is out of specification):"),
        this));
    m_pLimits = new QTableWidget(this);
    m_pLimits->setObjectName(QStringLiteral("limits"));
    m_pLimits->setAccessibleName(QStringLiteral("Limits"));
    m_pLimits->horizontalHeader()->setAccessibleName(QStringLiteral("Limit columns"));
    m_pLimits->verticalHeader()->hide();
    m_pLimits->setColumnCount(3);
    m_pLimits->setHorizontalHeaderLabels({QStringLiteral("Figure"),
                                          QStringLiteral("Maintenance required above"),
                                          QStringLiteral("Out of specification above")});
    std::set<std::string> keys;
    for (const SFigureInfo& info : CFigureCatalogue::All()) {
        if (!CFigureCatalogue::IsGradable(info.pszKey) || !keys.insert(info.pszKey).second)
            continue;
        const int nRow = m_pLimits->rowCount();
        m_pLimits->insertRow(nRow);
        const QString strUnit = QString::fromUtf8(info.pszUnit);
        auto* pName =
            new QTableWidgetItem(strUnit.isEmpty() ? QString::fromUtf8(info.pszName)
                                                   : QStringLiteral("%1 (%2)").arg(
                                                         QString::fromUtf8(info.pszName), strUnit));
        pName->setData(Qt::UserRole, QString::fromUtf8(info.pszKey));
        pName->setFlags(pName->flags() & ~Qt::ItemIsEditable);
        m_pLimits->setItem(nRow, kFigure, pName);
        m_pLimits->setItem(nRow, kMaintenance, new QTableWidgetItem);
        m_pLimits->setItem(nRow, kOutOfSpecification, new QTableWidgetItem);
    }
    m_pLimits->resizeColumnsToContents();
    m_pLimits->horizontalHeader()->setStretchLastSection(true);
    pLayout->addWidget(m_pLimits, 1);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Grade"));
    QPushButton* pSave =
        pButtons->addButton(QStringLiteral("&Save..."), QDialogButtonBox::ActionRole);
    pSave->setObjectName(QStringLiteral("saveSheet"));
    connect(pSave, &QPushButton::clicked, this, &CValveSheetDialog::OnSave);
    connect(pButtons, &QDialogButtonBox::accepted, this, [this]() {
        SValveSheet checked;
        QString strError;
        if (Sheet(checked, strError))
            accept();
        else
            QMessageBox::warning(this, windowTitle(), strError);
    });
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
    resize(620, 640);
    Fill(sheet);
}

QLineEdit* CValveSheetDialog::NewField(const char* pszName, const QString& strAccessible) {
    auto* pEdit = new QLineEdit(this);
    pEdit->setObjectName(QString::fromLatin1(pszName));
    pEdit->setAccessibleName(strAccessible);
    return pEdit;
}

QLineEdit* CValveSheetDialog::Field(const char* pszName) const {
    return findChild<QLineEdit*>(QString::fromLatin1(pszName));
}

void CValveSheetDialog::Fill(const SValveSheet& sheet) {
    m_pTag->setText(sheet.strTag ? QString::fromStdString(*sheet.strTag) : QString());
    if (sheet.benchSetPsi) {
        m_pBenchLow->setText(Number(sheet.benchSetPsi->first));
        m_pBenchHigh->setText(Number(sheet.benchSetPsi->second));
    }
    // The sheet keeps inches; they are shown as such.
    m_pArea->setText(Number(sheet.actuator.fAreaIn2));
    m_pStroke->setText(Number(sheet.actuator.fStrokeIn));
    m_pSupply->setText(Number(sheet.fSupplyPsi));
    m_pPacking->setCurrentText(sheet.strPacking ? QString::fromStdString(*sheet.strPacking)
                                                : QString());
    for (int nRow = 0; nRow < m_pLimits->rowCount(); ++nRow) {
        const auto it = sheet.limits.find(
            m_pLimits->item(nRow, kFigure)->data(Qt::UserRole).toString().toStdString());
        if (it == sheet.limits.end())
            continue;
        m_pLimits->item(nRow, kMaintenance)->setText(Number(it->second.fMaintenance));
        m_pLimits->item(nRow, kOutOfSpecification)->setText(Number(it->second.fOutOfSpecification));
    }
}

QString CValveSheetDialog::Json(QString& strError) const {
    QJsonObject root;
    if (!m_pTag->text().trimmed().isEmpty())
        root[QStringLiteral("tag")] = m_pTag->text().trimmed();
    std::optional<double> low;
    std::optional<double> high;
    if (!ReadNumber(m_pBenchLow->text(), QStringLiteral("Bench set, lower"), low, strError) ||
        !ReadNumber(m_pBenchHigh->text(), QStringLiteral("Bench set, upper"), high, strError))
        return QString();
    if (low.has_value() != high.has_value()) {
        strError = QStringLiteral("Bench set: give both ends or neither");
        return QString();
    }
    if (low)
        root[QStringLiteral("bench_set_psi")] = QJsonArray{*low, *high};
    auto measure = [&](QLineEdit* pEdit, QComboBox* pUnit, const char* pszKey,
                       const QString& strField) {
        std::optional<double> value;
        if (!ReadNumber(pEdit->text(), strField, value, strError))
            return false;
        if (value)
            root[QString::fromLatin1(pszKey)] = QJsonArray{*value, pUnit->currentText()};
        return true;
    };
    if (!measure(m_pArea, m_pAreaUnit, "area", QStringLiteral("Effective area")) ||
        !measure(m_pStroke, m_pStrokeUnit, "stroke", QStringLiteral("Rated stroke")))
        return QString();
    std::optional<double> supply;
    if (!ReadNumber(m_pSupply->text(), QStringLiteral("Supply"), supply, strError))
        return QString();
    if (supply)
        root[QStringLiteral("supply_psi")] = *supply;
    if (!m_pPacking->currentText().trimmed().isEmpty())
        root[QStringLiteral("packing")] = m_pPacking->currentText().trimmed();
    QJsonObject limits;
    for (int nRow = 0; nRow < m_pLimits->rowCount(); ++nRow) {
        const QString strName = m_pLimits->item(nRow, kFigure)->text();
        std::optional<double> maintenance;
        std::optional<double> outOfSpecification;
        if (!ReadNumber(m_pLimits->item(nRow, kMaintenance)->text(), strName, maintenance,
                        strError) ||
            !ReadNumber(m_pLimits->item(nRow, kOutOfSpecification)->text(), strName,
                        outOfSpecification, strError))
            return QString();
        QJsonObject limit;
        if (maintenance)
            limit[QStringLiteral("maintenance_required")] = *maintenance;
        if (outOfSpecification)
            limit[QStringLiteral("out_of_specification")] = *outOfSpecification;
        if (!limit.isEmpty())
            limits[m_pLimits->item(nRow, kFigure)->data(Qt::UserRole).toString()] = limit;
    }
    if (!limits.isEmpty())
        root[QStringLiteral("limits")] = limits;
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

bool CValveSheetDialog::Sheet(SValveSheet& sheet, QString& strError) const {
    const QString strJson = Json(strError);
    if (strJson.isEmpty())
        return false;
    CValveSheetReader reader;
    if (!reader.Parse(strJson.toStdString(), "valve sheet")) {
        strError = QString::fromStdString(reader.Error());
        return false;
    }
    sheet = reader.Sheet();
    return true;
}

bool CValveSheetDialog::Save(const QString& strPath, QString& strError) const {
    SValveSheet checked;
    if (!Sheet(checked, strError))
        return false;
    const QByteArray bytes = Json(strError).toUtf8();
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        strError = QStringLiteral("Cannot write %1: %2").arg(strPath, file.errorString());
        return false;
    }
    return true;
}

void CValveSheetDialog::OnSave() {
    const QString strPath = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Valve Sheet"),
        (m_pTag->text().trimmed().isEmpty() ? QStringLiteral("valve") : m_pTag->text().trimmed()) +
            QStringLiteral(".json"),
        QStringLiteral("Valve sheets (*.json)"));
    QString strError;
    if (!strPath.isEmpty() && !Save(strPath, strError))
        QMessageBox::warning(this, windowTitle(), strError);
}
