#include "app/CStringTable.h"

#include <QCoreApplication>

#include "shell/resource.h"
#include "shell/resource_text.h"

QString CStringTable::Load(int nId) {
    switch (nId) {
        case IDS_ABOUTBOX:
            return QCoreApplication::translate("CStringTable", NEMRA_TEXT_ABOUTBOX);
        default:
            return QString();
    }
}
