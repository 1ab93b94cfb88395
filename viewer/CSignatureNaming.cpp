#include "viewer/CSignatureNaming.h"

#include <QDate>
#include <QRegularExpression>

QString CSignatureNaming::TagOf(const QString& strFileName) {
    // A round names its files {tag}_{date}.sig by default, {date} in ISO form, and {time} as
    // hhmmss where the pattern asks for it.
    static const QRegularExpression roundSuffix(
        QStringLiteral("^(.+?)[_-](\\d{4}-\\d{2}-\\d{2})([_-]\\d{6})?$"));
    const QRegularExpressionMatch match = roundSuffix.match(strFileName);
    if (!match.hasMatch() || !QDate::fromString(match.captured(2), Qt::ISODate).isValid())
        return strFileName;
    return match.captured(1);
}

QString CSignatureNaming::IsoDate(const QString& strHeaderDate) {
    static const QRegularExpression usDate(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2})$"));
    const QRegularExpressionMatch match = usDate.match(strHeaderDate.trimmed());
    if (!match.hasMatch())
        return strHeaderDate;
    // The header has two-digit years; signatures are of this century.
    const QDate date(2000 + match.captured(3).toInt(), match.captured(1).toInt(),
                     match.captured(2).toInt());
    return date.isValid() ? date.toString(Qt::ISODate) : strHeaderDate;
}
