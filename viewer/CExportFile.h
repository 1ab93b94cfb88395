// Writes an export whole or not at all, for the window's File > Export and for --export alike:
// to a new file beside the target, checked once closed, then renamed to the target's name.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class CExportFile {
public:
    enum class EKind { Png, Pdf };
    // Writes the export into the path it is given; false with the reason.
    using FnWrite = std::function<bool(const QString& strPath, QString& strError)>;

    // False with "TARGET: reason" in strError, the target as it was and nothing left beside it.
    static bool Write(const QString& strOut, EKind eKind, const FnWrite& fnWrite,
                      QString& strError);
    // The image as a PNG file, with the system's reason when a write fails.
    static bool WriteImage(const QImage& image, const QString& strPath, QString& strError);

private:
    static bool EndsWhole(const QString& strPath, EKind eKind);
    static void GiveUsualPermissions(const QString& strPath);
};
