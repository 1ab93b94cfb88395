#include "app/CLocal8Bit.h"

#include <QByteArray>

QString CLocal8Bit::ToQString(const std::string& str) {
    return QString::fromLocal8Bit(str.data(), static_cast<qsizetype>(str.size()));
}

std::string CLocal8Bit::FromQString(const QString& str) {
    const QByteArray bytes = str.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
