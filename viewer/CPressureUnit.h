// The units the viewer shows pressures in. The files and the analysis work in psi; plots and
// readings are converted only for display.
#pragma once

#include <QString>
#include <QStringList>

class CPressureUnit {
public:
    enum EUnit { kPsi, kKPa, kBar };

    static QStringList Names();  // in the order of EUnit
    static QString Name(EUnit eUnit);
    static double PerPsi(EUnit eUnit);
    // The unit named, case aside; psi for a name it does not know, with bKnown false.
    static EUnit FromName(const QString& strName, bool* pbKnown = nullptr);
};
