#include "app/CStringTable.h"

#include <QCoreApplication>

#include "app/resource.h"

QString CStringTable::Load(int nId) {
    switch (nId) {
        case IDS_ABOUTBOX:
            return QCoreApplication::translate("CStringTable", "&About Nemra...");
        default:
            return QString();
    }
}
