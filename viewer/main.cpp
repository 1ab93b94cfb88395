#include <QApplication>
#include <cstdio>

#include "shell/CDisplayGuard.h"
#include "viewer/CCommandLine.h"
#include "viewer/CErrorOutput.h"
#include "viewer/CExportCommand.h"
#include "viewer/CViewerWindow.h"

int main(int argc, char* argv[]) {
    // Scripts often have no display: draw offscreen unless told otherwise.
    if (CCommandLine::NeedsNoWindow(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CDisplayGuard displayGuard("nemra-view");
    QApplication app(argc, argv);
    displayGuard.Release();
    QApplication::setApplicationName(QStringLiteral("nemra-view"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
    QApplication::setDesktopFileName(QStringLiteral("nemra-view"));

    CCommandLine commandLine;
    if (!commandLine.Parse(QApplication::arguments())) {
        if (commandLine.m_bExitOk)
            std::fputs(commandLine.m_strMessage.toLocal8Bit().constData(), stdout);
        else
            CErrorOutput::Line(commandLine.m_strMessage);
        return commandLine.m_bExitOk ? 0 : 2;
    }
    if (!commandLine.m_strExport.isEmpty())
        return CExportCommand::Run(commandLine.m_files.front(), commandLine.m_strBaseline,
                                   commandLine.m_strExport, commandLine.m_sheet);

    CViewerWindow window;
    window.SetValveSheet(commandLine.m_sheet);
    window.show();
    window.OpenFiles(commandLine.m_files);
    if (!commandLine.m_strBaseline.isEmpty())
        window.OpenBaseline(commandLine.m_strBaseline);
    if (!commandLine.m_strDb.isEmpty())
        window.OpenHistory(commandLine.m_strDb, commandLine.m_strTag);
    return QApplication::exec();
}
