// What nemra-view was asked on its command line: files to open, a baseline, an export.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "analysis/SActuator.h"
#include "analysis/SValveSheet.h"

class QCoreApplication;

class CCommandLine {
public:
    // Before the application object exists: an export, the help and the version need no
    // display, so a script can run them where there is none.
    static bool NeedsNoWindow(int argc, char** argv);

    // False with a message (or the help or version text, with bExit) when the words are wrong.
    bool Parse(const QStringList& given);

    SActuator m_actuator;  // --area VALUE UNIT, --stroke VALUE UNIT
    // --valve SHEET.json, with --area and --stroke (where given) over its own.
    SValveSheet m_sheet;
    QStringList m_files;
    QString m_strBaseline;
    QString m_strExport;
    QString m_strDb;   // --db URL: the valve history
    QString m_strTag;  // --tag TAG: its valve shown first
    QString m_strMessage;
    bool m_bExitOk = false;  // --help or --version: print m_strMessage and end well

private:
    // Takes the two-word actuator options out of the words, which QCommandLineParser cannot.
    bool TakeActuator(QStringList& arguments);
    bool ReadValveSheet(const QString& strPath);
    bool TakeMeasure(QStringList& arguments, int nAt, const QString& strOption,
                     std::optional<double>& inches);
};
