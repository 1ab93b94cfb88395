// The valve sheet in the window: nameplate, actuator, packing and the limits the figures are
// graded against, filled from the sheet in force and saved as the valve-sheet JSON that
// --valve and nemra-cli read.
#pragma once

#include <QDialog>

#include "analysis/SValveSheet.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

class CValveSheetDialog : public QDialog {
    Q_OBJECT

public:
    CValveSheetDialog(const SValveSheet& sheet, QWidget* pParent = nullptr);

    // The fields as the sheet's JSON text; empty with strError naming the field when one does
    // not read.
    QString Json(QString& strError) const;
    // The fields read back through the sheet's own reader, as the figures will be graded.
    bool Sheet(SValveSheet& sheet, QString& strError) const;
    // Writes the JSON; false with strError.
    bool Save(const QString& strPath, QString& strError) const;

    QLineEdit* Field(const char* pszName) const;
    QTableWidget* Limits() const { return m_pLimits; }

private:
    QLineEdit* NewField(const char* pszName, const QString& strAccessible);
    void Fill(const SValveSheet& sheet);
    void OnSave();

    QLineEdit* m_pTag = nullptr;
    QLineEdit* m_pBenchLow = nullptr;
    QLineEdit* m_pBenchHigh = nullptr;
    QLineEdit* m_pArea = nullptr;
    QComboBox* m_pAreaUnit = nullptr;
    QLineEdit* m_pStroke = nullptr;
    QComboBox* m_pStrokeUnit = nullptr;
    QLineEdit* m_pSupply = nullptr;
    QComboBox* m_pPacking = nullptr;
    QTableWidget* m_pLimits = nullptr;
};
