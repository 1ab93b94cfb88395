#include "viewer/CPressureUnit.h"

#include <iterator>

namespace {
struct SUnit {
    const char* pszName;
    double fPerPsi;
};
// 1 psi = 6.894757293168 kPa (one pound-force per square inch, exactly by the definitions of the
// pound and the inch).
constexpr SUnit g_units[] = {{"psi", 1.0}, {"kPa", 6.894757293168}, {"bar", 0.06894757293168}};
}  // namespace

QStringList CPressureUnit::Names() {
    QStringList names;
    for (const SUnit& unit : g_units)
        names << QString::fromLatin1(unit.pszName);
    return names;
}

QString CPressureUnit::Name(EUnit eUnit) {
    return QString::fromLatin1(g_units[eUnit].pszName);
}

double CPressureUnit::PerPsi(EUnit eUnit) {
    return g_units[eUnit].fPerPsi;
}

CPressureUnit::EUnit CPressureUnit::FromName(const QString& strName, bool* pbKnown) {
    for (int i = 0; i < static_cast<int>(std::size(g_units)); ++i)
        if (strName.compare(QString::fromLatin1(g_units[i].pszName), Qt::CaseInsensitive) == 0) {
            if (pbKnown)
                *pbKnown = true;
            return static_cast<EUnit>(i);
        }
    if (pbKnown)
        *pbKnown = false;
    return kPsi;
}
