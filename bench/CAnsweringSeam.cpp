#include "CAnsweringSeam.h"

#include <utility>

void CAnsweringSeam::ShowMessage(QWidget*, const QString& strText) {
    m_strMessage = strText;
}

bool CAnsweringSeam::AskOkCancel(QWidget*, const QString&) {
    return true;
}

// The file name is typed in, never chosen.
std::optional<QString> CAnsweringSeam::ChooseFile(QWidget*) {
    return std::nullopt;
}

QString CAnsweringSeam::TakeMessage() {
    return std::exchange(m_strMessage, QString());
}
