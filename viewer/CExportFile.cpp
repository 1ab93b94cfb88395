#include "viewer/CExportFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {
QString Problem(const QString& strPath, const QString& strReason) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(strPath), strReason);
}
}  // namespace

// A full disk, a file size limit or a failed write leaves the target as it was: the export
// takes the target's name only once it is whole.
bool CExportFile::Write(const QString& strOut, EKind eKind, const FnWrite& fnWrite,
                        QString& strError) {
    // Through a link to the file it names, so the link stays a link.
    const QFileInfo given(strOut);
    const QFileInfo target(given.isSymLink() && given.exists() ? given.canonicalFilePath()
                                                               : strOut);
    if (target.isDir()) {
        strError = Problem(strOut, QString::fromLocal8Bit(std::strerror(EISDIR)));
        return false;
    }
    // A device or a FIFO would be replaced by the rename, not written.
    if (target.exists() && !target.isFile()) {
        strError =
            Problem(strOut, QStringLiteral("not a regular file; the export writes files only"));
        return false;
    }
    const bool bPdf = eKind == EKind::Pdf;
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX.") +
                        (bPdf ? QStringLiteral("pdf") : QStringLiteral("png")));
    if (!temp.open()) {
        strError = Problem(strOut, temp.errorString());
        return false;
    }
    const QString strTemp = temp.fileName();
    temp.close();
    if (!fnWrite(strTemp, strError)) {
        strError.replace(QDir::toNativeSeparators(strTemp), QDir::toNativeSeparators(strOut));
        strError.replace(strTemp, QDir::toNativeSeparators(strOut));
        return false;
    }
    if (!EndsWhole(strTemp, eKind)) {
        strError = Problem(strOut, QStringLiteral("the file came out cut short (a full disk or "
                                                  "the file size limit); nothing was written"));
        return false;
    }
    GiveUsualPermissions(strTemp);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(strTemp).toStdString(),
                            QFile::encodeName(target.filePath()).toStdString(), error);
    if (error) {
        strError = Problem(strOut, QString::fromStdString(error.message()));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

bool CExportFile::WriteImage(const QImage& image, const QString& strPath, QString& strError) {
    // Made in memory first: the image writer's own failure on a full disk is silent about the
    // reason and loses memory; a plain file write says why.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        strError = Problem(strPath, writer.errorString());
        return false;
    }
    // The C library's writes, for the system's reason when one fails.
    errno = 0;
    std::FILE* pFile = std::fopen(QFile::encodeName(strPath).constData(), "wb");
    bool bWritten = pFile != nullptr &&
                    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                pFile) == static_cast<std::size_t>(bytes.size());
    int nErrno = errno;
    if (pFile != nullptr && std::fclose(pFile) != 0 && bWritten) {
        bWritten = false;
        nErrno = errno;
    }
    if (!bWritten) {
        strError =
            Problem(strPath, QString::fromLocal8Bit(std::strerror(nErrno != 0 ? nErrno : EIO)));
        return false;
    }
    return true;
}

// A PDF ends with its end-of-file mark, a PNG with its IEND chunk: a file cut short by a full
// disk lacks them, though the writer said nothing.
bool CExportFile::EndsWhole(const QString& strPath, EKind eKind) {
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    const QByteArray tail = file.read(16);
    static const QByteArray s_pngEnd("IEND\xAE\x42\x60\x82", 8);
    return eKind == EKind::Pdf ? tail.trimmed().endsWith("%%EOF") : tail.endsWith(s_pngEnd);
}

// A temporary file is made for its owner alone; the export is as any new file.
void CExportFile::GiveUsualPermissions(const QString& strPath) {
#ifndef _WIN32
    const mode_t nMask = umask(0);
    umask(nMask);
    chmod(QFile::encodeName(strPath).constData(), 0666 & ~nMask);
#else
    (void)strPath;
#endif
}
