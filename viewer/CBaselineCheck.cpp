#include "viewer/CBaselineCheck.h"

QStringList CBaselineCheck::Problems(const SSignatureDocument& doc,
                                     const SSignatureDocument& baseline) {
    QStringList problems;
    if (doc.bRamp != baseline.bRamp)
        problems << QStringLiteral(
                        "The baseline %1 is a %2 signature, this one a %3: their "
                        "figures do not compare.")
                        .arg(baseline.strName, baseline.TypeName().toLower(),
                             doc.TypeName().toLower());
    if (doc.strTag.compare(baseline.strTag, Qt::CaseInsensitive) != 0)
        problems << QStringLiteral("The baseline is of valve %1, this signature of %2.")
                        .arg(baseline.strTag, doc.strTag);
    if (doc.bPressure && !baseline.bPressure && doc.bRamp == baseline.bRamp)
        problems << QStringLiteral(
                        "The baseline %1 has no pressures: the pressure plots show "
                        "this signature only.")
                        .arg(baseline.strName);
    return problems;
}
