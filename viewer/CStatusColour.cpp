#include "viewer/CStatusColour.h"

QColor CStatusColour::Text(EGradeStatus eStatus) {
    switch (eStatus) {
        case EGradeStatus::Ok:
            return QColor(0x1e, 0x7a, 0x34);
        case EGradeStatus::MaintenanceRequired:
            return QColor(0x9a, 0x5b, 0x00);
        case EGradeStatus::OutOfSpecification:
            return QColor(0xb3, 0x26, 0x1e);
        case EGradeStatus::Failure:
            return QColor(0x8b, 0x00, 0x5a);
    }
    return Qt::black;
}

std::optional<QColor> CStatusColour::Tint(EGradeStatus eStatus) {
    switch (eStatus) {
        case EGradeStatus::MaintenanceRequired:
            return QColor(0xff, 0xf1, 0xd6);
        case EGradeStatus::OutOfSpecification:
            return QColor(0xfd, 0xe2, 0xdf);
        case EGradeStatus::Failure:
            return QColor(0xf8, 0xdc, 0xee);
        default:
            return std::nullopt;
    }
}
