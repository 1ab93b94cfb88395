#include "viewer/CExportCommand.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "viewer/CReportWriter.h"
#include "viewer/CSignatureLoader.h"
#include "viewer/CSignatureView.h"

namespace {
int Fail(const QString& strMessage) {
    std::fprintf(stderr, "nemra-view: %s\n", strMessage.toLocal8Bit().constData());
    return 1;
}
}  // namespace

int CExportCommand::Run(const QString& strFile, const QString& strBaseline, const QString& strOut,
                        const SValveSheet& sheet) {
#ifdef SIGXFSZ
    // Past the file size limit a write fails, so the export says so rather than being killed.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QString strError;
    std::shared_ptr<const SSignatureDocument> pDoc =
        CSignatureLoader::Load(strFile, strError, sheet);
    if (!pDoc)
        return Fail(strError);
    std::shared_ptr<const SSignatureDocument> pBaseline;
    if (!strBaseline.isEmpty()) {
        pBaseline = CSignatureLoader::Load(strBaseline, strError, sheet);
        if (!pBaseline)
            return Fail(strError);
    }
    for (const QString& strWarning : pDoc->warnings)
        std::fprintf(stderr, "nemra-view: %s: %s\n",
                     QDir::toNativeSeparators(strFile).toLocal8Bit().constData(),
                     strWarning.toLocal8Bit().constData());
    return WriteWhole(strOut, pDoc, pBaseline) ? 0 : 1;
}

// The export goes to a new file beside the target and takes the target's name only once it is
// whole, so a full disk, a file size limit or a failed write leaves the target as it was.
bool CExportCommand::WriteWhole(const QString& strOut,
                                std::shared_ptr<const SSignatureDocument> pDoc,
                                std::shared_ptr<const SSignatureDocument> pBaseline) {
    const QString strShown = QDir::toNativeSeparators(strOut);
    // Through a link to the file it names, so the link stays a link.
    const QFileInfo given(strOut);
    const QFileInfo target(given.isSymLink() && given.exists() ? given.canonicalFilePath()
                                                               : strOut);
    if (target.isDir()) {
        Fail(QStringLiteral("%1: %2").arg(strShown, QString::fromLocal8Bit(std::strerror(EISDIR))));
        return false;
    }
    // A device or a FIFO would be replaced by the rename, not written.
    if (target.exists() && !target.isFile()) {
        Fail(QStringLiteral("%1: not a regular file; the export writes files only").arg(strShown));
        return false;
    }
    const bool bPdf = strOut.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX.") +
                        (bPdf ? QStringLiteral("pdf") : QStringLiteral("png")));
    if (!temp.open()) {
        Fail(QStringLiteral("%1: %2").arg(strShown, temp.errorString()));
        return false;
    }
    const QString strTemp = temp.fileName();
    temp.close();
    QString strError;
    const bool bWritten = bPdf ? CReportWriter::WritePdf(strTemp, *pDoc, pBaseline.get(), strError)
                               : WritePng(strTemp, pDoc, pBaseline, strError);
    if (!bWritten) {
        Fail(strError.replace(strTemp, strShown));
        return false;
    }
    if (!EndsWhole(strTemp, bPdf)) {
        Fail(QStringLiteral("%1: the file came out cut short (a full disk or the file size "
                            "limit); nothing was written")
                 .arg(strShown));
        return false;
    }
    std::error_code error;
    GiveUsualPermissions(strTemp);
    std::filesystem::rename(QFile::encodeName(strTemp).toStdString(),
                            QFile::encodeName(target.filePath()).toStdString(), error);
    if (error) {
        Fail(QStringLiteral("%1: %2").arg(strShown, QString::fromStdString(error.message())));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

// A PDF ends with its end-of-file mark, a PNG with its IEND chunk: a file cut short by a full
// disk lacks them, though the writer said nothing.
bool CExportCommand::EndsWhole(const QString& strPath, bool bPdf) {
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    const QByteArray tail = file.read(16);
    static const QByteArray s_pngEnd("IEND\xAE\x42\x60\x82", 8);
    return bPdf ? tail.trimmed().endsWith("%%EOF") : tail.endsWith(s_pngEnd);
}

// A temporary file is made for its owner alone; the export is as any new file.
void CExportCommand::GiveUsualPermissions(const QString& strPath) {
#ifndef _WIN32
    const mode_t nMask = umask(0);
    umask(nMask);
    chmod(QFile::encodeName(strPath).constData(), 0666 & ~nMask);
#else
    (void)strPath;
#endif
}

bool CExportCommand::WritePng(const QString& strOut, std::shared_ptr<const SSignatureDocument> pDoc,
                              std::shared_ptr<const SSignatureDocument> pBaseline,
                              QString& strError) {
    // Laid out as a window of that size would be, but never put on a screen.
    CSignatureView view(std::move(pDoc));
    view.SetBaseline(std::move(pBaseline));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(VIEW_WIDTH, VIEW_HEIGHT);
    view.show();
    QApplication::processEvents();
    // Made in memory first: the image writer's own failure on a full disk is silent about the
    // reason and loses memory; a plain file write says why.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(view.grab().toImage())) {
        strError =
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(strOut), writer.errorString());
        return false;
    }
    // The C library's writes, for the system's reason when one fails.
    errno = 0;
    std::FILE* pFile = std::fopen(QFile::encodeName(strOut).constData(), "wb");
    bool bWritten = pFile != nullptr &&
                    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                pFile) == static_cast<std::size_t>(bytes.size());
    int nErrno = errno;
    if (pFile != nullptr && std::fclose(pFile) != 0 && bWritten) {
        bWritten = false;
        nErrno = errno;
    }
    if (!bWritten) {
        strError = QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(strOut),
            QString::fromLocal8Bit(std::strerror(nErrno != 0 ? nErrno : EIO)));
        return false;
    }
    return true;
}
