// What nemra-view was asked on its command line: files to open, a baseline, an export.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

class CCommandLine {
public:
    // Before the application object exists: an export, the help and the version need no
    // display, so a script can run them where there is none.
    static bool NeedsNoWindow(int argc, char** argv);

    // False with a message (or the help or version text, with bExit) when the words are wrong.
    bool Parse(const QStringList& arguments);

    QStringList m_files;
    QString m_strBaseline;
    QString m_strExport;
    QString m_strMessage;
    bool m_bExitOk = false;  // --help or --version: print m_strMessage and end well
};
