#include "viewer/CCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstring>

bool CCommandLine::NeedsNoWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* pszWord : {"--export", "--help", "-h", "--help-all", "--version", "-v"})
            if (std::strcmp(argv[i], pszWord) == 0 ||
                (std::strncmp(argv[i], pszWord, std::strlen(pszWord)) == 0 &&
                 argv[i][std::strlen(pszWord)] == '='))
                return true;
    return false;
}

bool CCommandLine::Parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plots and figures of Pelto 7200 valve signature files."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption baseline(QStringLiteral("baseline"),
                                      QStringLiteral("Overlay FILE on the signature shown (as "
                                                     "found against as left), with the "
                                                     "differences."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QStringLiteral("Write the view (OUT.png) or a one-page report (OUT.pdf) of the one "
                       "signature given, without showing a window."),
        QStringLiteral("OUT"));
    parser.addOption(baseline);
    parser.addOption(exportTo);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Signature files (.sig)."),
                                 QStringLiteral("[FILE...]"));
    if (!parser.parse(arguments)) {
        m_strMessage = parser.errorText();
        return false;
    }
    if (parser.isSet(help) || parser.isSet(version)) {
        m_strMessage = parser.isSet(help)
                           ? parser.helpText()
                           : QCoreApplication::applicationName() + QStringLiteral(" ") +
                                 QCoreApplication::applicationVersion() + QStringLiteral("\n");
        m_bExitOk = true;
        return false;
    }
    m_files = parser.positionalArguments();
    m_strBaseline = parser.value(baseline);
    m_strExport = parser.value(exportTo);
    if (m_strExport.isEmpty())
        return true;
    const QString strSuffix = m_strExport.section(QLatin1Char('.'), -1).toLower();
    if (m_files.size() != 1) {
        m_strMessage = QStringLiteral("--export needs exactly one signature file");
        return false;
    }
    if (strSuffix != QLatin1String("png") && strSuffix != QLatin1String("pdf")) {
        m_strMessage =
            QStringLiteral("--export writes .png or .pdf files, not %1").arg(m_strExport);
        return false;
    }
    return true;
}
