#include "viewer/CCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstring>

#include "analysis/CActuatorUnits.h"
#include "analysis/CValveSheetReader.h"

namespace {
const QString g_strArea = QStringLiteral("--area");
const QString g_strStroke = QStringLiteral("--stroke");
}  // namespace

bool CCommandLine::NeedsNoWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* pszWord : {"--export", "--help", "-h", "--help-all", "--version", "-v"})
            if (std::strcmp(argv[i], pszWord) == 0 ||
                (std::strncmp(argv[i], pszWord, std::strlen(pszWord)) == 0 &&
                 argv[i][std::strlen(pszWord)] == '='))
                return true;
    return false;
}

bool CCommandLine::TakeMeasure(QStringList& arguments, int nAt, const QString& strOption,
                               std::optional<double>& inches) {
    const bool bArea = strOption == g_strArea;
    const QString strUnits =
        QString::fromLatin1(bArea ? CActuatorUnits::AreaUnits() : CActuatorUnits::StrokeUnits());
    if (nAt + 2 >= arguments.size()) {
        m_strMessage = QStringLiteral("%1 needs a value and a unit (%2)").arg(strOption, strUnits);
        return false;
    }
    bool bNumber = false;
    const double fValue = arguments[nAt + 1].toDouble(&bNumber);  // always the full stop
    const std::string strUnit = arguments[nAt + 2].toStdString();
    if (bNumber)
        inches = bArea ? CActuatorUnits::AreaIn2(fValue, strUnit)
                       : CActuatorUnits::StrokeIn(fValue, strUnit);
    if (!bNumber || !inches) {
        m_strMessage = QStringLiteral("%1 needs a value above 0 and a unit, %2, not \"%3 %4\"")
                           .arg(strOption, strUnits, arguments[nAt + 1], arguments[nAt + 2]);
        return false;
    }
    arguments.remove(nAt, 3);
    return true;
}

bool CCommandLine::TakeActuator(QStringList& arguments) {
    for (int i = 1; i < arguments.size();) {
        if (arguments[i] == QLatin1String("--"))
            break;
        if (arguments[i] == g_strArea || arguments[i] == g_strStroke) {
            std::optional<double>& inches =
                arguments[i] == g_strArea ? m_actuator.fAreaIn2 : m_actuator.fStrokeIn;
            if (!TakeMeasure(arguments, i, arguments[i], inches))
                return false;
            continue;
        }
        ++i;
    }
    return true;
}

bool CCommandLine::ReadValveSheet(const QString& strPath) {
    CValveSheetReader reader;
    if (!reader.ReadFile(QFile::encodeName(strPath).toStdString())) {
        m_strMessage = QString::fromLocal8Bit(reader.Error().c_str());
        return false;
    }
    m_sheet = reader.Sheet();
    return true;
}

bool CCommandLine::Parse(const QStringList& given) {
    QStringList arguments = given;
    if (!TakeActuator(arguments))
        return false;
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
    const QCommandLineOption valve(
        QStringLiteral("valve"),
        QStringLiteral("A valve sheet (JSON): nameplate, area, stroke and limits the figures are "
                       "graded against; --area and --stroke win over its own."),
        QStringLiteral("SHEET.json"));
    const QCommandLineOption db(
        QStringLiteral("db"),
        QStringLiteral("Open the valve history at URL (sqlite:PATH or postgresql://..., as "
                       "nemra-cli history takes it): trends of each valve, and its signatures."),
        QStringLiteral("URL"));
    const QCommandLineOption tag(QStringLiteral("tag"),
                                 QStringLiteral("With --db: the valve to show first."),
                                 QStringLiteral("TAG"));
    parser.addOption(baseline);
    parser.addOption(exportTo);
    parser.addOption(valve);
    parser.addOption(db);
    parser.addOption(tag);
    // Listed for the help only: TakeActuator has taken them out of the words already.
    parser.addOption(QCommandLineOption(
        QStringLiteral("area"),
        QStringLiteral("The actuator's effective area (%1), for friction as a force.")
            .arg(QString::fromLatin1(CActuatorUnits::AreaUnits())),
        QStringLiteral("VALUE UNIT")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("stroke"),
        QStringLiteral("The rated stroke (%1), with --area for the spring rate as a force per "
                       "length.")
            .arg(QString::fromLatin1(CActuatorUnits::StrokeUnits())),
        QStringLiteral("VALUE UNIT")));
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
    m_strDb = parser.value(db);
    m_strTag = parser.value(tag);
    if (!m_strTag.isEmpty() && m_strDb.isEmpty()) {
        m_strMessage = QStringLiteral("--tag needs --db");
        return false;
    }
    if (parser.isSet(valve) && !ReadValveSheet(parser.value(valve)))
        return false;
    if (m_actuator.fAreaIn2)
        m_sheet.actuator.fAreaIn2 = m_actuator.fAreaIn2;
    if (m_actuator.fStrokeIn)
        m_sheet.actuator.fStrokeIn = m_actuator.fStrokeIn;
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
