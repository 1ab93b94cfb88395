// nemra-view FILE --export OUT: the same view or report the window would write, with no window
// shown, for scripts.
#pragma once

#include <QSize>
#include <QString>

#include "analysis/SValveSheet.h"
#include "viewer/SSignatureDocument.h"

class CExportCommand {
public:
    // The size the view is laid out at for a PNG.
    static constexpr int VIEW_WIDTH = 1400;
    static constexpr int VIEW_HEIGHT = 900;

    // 0 when the file was written whole; otherwise the message went to standard error, and
    // strOut is as it was.
    static int Run(const QString& strFile, const QString& strBaseline, const QString& strOut,
                   const SValveSheet& sheet);

    // Through CExportFile, as the window's exports: false with the message on standard error,
    // strOut as it was.
    static bool WriteWhole(const QString& strOut, std::shared_ptr<const SSignatureDocument> pDoc,
                           std::shared_ptr<const SSignatureDocument> pBaseline);
    static bool WritePng(const QString& strOut, std::shared_ptr<const SSignatureDocument> pDoc,
                         std::shared_ptr<const SSignatureDocument> pBaseline, QString& strError);
};
