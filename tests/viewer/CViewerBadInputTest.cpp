// nemra-view on names that are not a plain signature file, and exports that cannot be written
// whole: one message each, the other files still open, and no export file unless it is whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "BadInputs.h"
#include "CSignatureFixture.h"
#include "viewer/CExportCommand.h"
#include "viewer/CSignatureLoader.h"
#include "viewer/CViewerWindow.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#endif

namespace {

// As the program's arguments reach it: 8-bit names decoded as the locale's text.
QString AsArgument(const std::string& strPath) {
    return QString::fromLocal8Bit(strPath.c_str());
}

class CViewerBadInputTest : public testing::TestWithParam<SBadInput> {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    std::filesystem::path Folder() const { return m_folder.path().toStdString(); }
    std::string Expected() const {
        return GetParam().pszViewerMessage != nullptr ? GetParam().pszViewerMessage
                                                      : GetParam().pszMessage;
    }
    bool Reads() const {
        return GetParam().pszMessage == nullptr && GetParam().pszViewerMessage == nullptr;
    }

    QTemporaryDir m_folder;
};

TEST_P(CViewerBadInputTest, TheLoaderGivesOneMessageOrTheSignature) {
    CBadInput input(GetParam().eInput, Folder());
    const QString strPath = AsArgument(input.Path());
    QString strError;
    const std::shared_ptr<SSignatureDocument> pDoc = CSignatureLoader::Load(strPath, strError);
    if (Reads()) {
        ASSERT_NE(pDoc, nullptr) << strError.toStdString();
        EXPECT_EQ(pDoc->SampleCount(), 3);
        return;
    }
    EXPECT_EQ(pDoc, nullptr);
    EXPECT_TRUE(
        strError.startsWith(strPath + QStringLiteral(": ") + QString::fromStdString(Expected())))
        << strError.toStdString();
}

TEST_P(CViewerBadInputTest, TheOtherFilesOfAnOpenStillOpen) {
    CBadInput input(GetParam().eInput, Folder());
    const std::string strGood = (Folder() / "good.sig").string();
    ASSERT_TRUE(CSignatureFixture::WriteText(strGood, GOOD_SIGNATURE));
    CViewerWindow window;
    QStringList errors;
    window.SetErrorSink([&](const QString& strText) { errors << strText; });
    EXPECT_EQ(window.OpenFiles({AsArgument(input.Path()), AsArgument(strGood)}), Reads() ? 2 : 1);
    EXPECT_EQ(errors.size(), Reads() ? 0 : 1);
}

TEST_P(CViewerBadInputTest, AnExportWritesNothingFromAFileItCannotRead) {
    CBadInput input(GetParam().eInput, Folder());
    const QString strOut = m_folder.filePath(QStringLiteral("out.pdf"));
    EXPECT_EQ(CExportCommand::Run(AsArgument(input.Path()), QString(), strOut, {}),
              Reads() ? 0 : 1);
    EXPECT_EQ(QFile::exists(strOut), Reads());
}

INSTANTIATE_TEST_SUITE_P(Inputs, CViewerBadInputTest, testing::ValuesIn(BAD_INPUTS),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Exports the program cannot write whole: exit status 1, a message naming the target, and the
// target as it was, with no piece of the export left beside it.
enum class EExportFault { SizeLimit, TargetIsAFolder, TargetIsAFifo, MissingFolder };

struct SExportFault {
    const char* pszName;
    EExportFault eFault;
    const char* pszOut;
    const char* pszMessage;
};

void PrintTo(const SExportFault& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

const SExportFault EXPORT_FAULTS[] = {
#ifndef _WIN32  // the file size limit stands in for a full disk
    {"PdfPastTheFileSizeLimit", EExportFault::SizeLimit, "report.pdf", "cut short"},
    {"PngPastTheFileSizeLimit", EExportFault::SizeLimit, "view.png", "File too large"},
    {"TargetIsAFifo", EExportFault::TargetIsAFifo, "fifo.pdf", "not a regular file"},
#endif
    {"TargetIsAFolder", EExportFault::TargetIsAFolder, "folder.pdf", "folder.pdf: "},
    {"FolderIsMissing", EExportFault::MissingFolder, "missing/report.pdf", "missing"},
};

class CExportFaultTest : public testing::TestWithParam<SExportFault> {};

TEST_P(CExportFaultTest, LeavesTheTargetAsItWasAndFails) {
    const SExportFault& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string strIn = folder.filePath(QStringLiteral("FV-101.sig")).toStdString();
    ASSERT_TRUE(CSignatureFixture::Write(strIn, SFixturePlan()));
    const QString strOut = folder.filePath(QString::fromLatin1(c.pszOut));
    if (c.eFault == EExportFault::TargetIsAFolder) {
        ASSERT_TRUE(QDir().mkpath(strOut));
    } else if (c.eFault == EExportFault::SizeLimit) {
        ASSERT_TRUE(CSignatureFixture::WriteText(strOut.toStdString(), "the last report"));
    }
#ifndef _WIN32
    if (c.eFault == EExportFault::TargetIsAFifo) {
        ASSERT_EQ(mkfifo(QFile::encodeName(strOut).constData(), 0600), 0);
    }
#endif
    QProcess process;
#ifndef _WIN32
    if (c.eFault == EExportFault::SizeLimit) {
        process.setChildProcessModifier([] {
            const rlimit limit{16384, 16384};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_DFL);
        });
    }
#endif
    process.start(NEMRA_VIEW_PROGRAM, {QString::fromStdString(strIn), "--export", strOut});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QString strErr = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_TRUE(strErr.contains(QString::fromLatin1(c.pszMessage))) << strErr.toStdString();
    if (c.eFault == EExportFault::SizeLimit) {
        QFile out(strOut);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll(), "the last report");
    }
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
        c.eFault == EExportFault::SizeLimit || c.eFault == EExportFault::TargetIsAFifo ? 2 : 1)
        << QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}  // namespace

INSTANTIATE_TEST_SUITE_P(Faults, CExportFaultTest, testing::ValuesIn(EXPORT_FAULTS),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace

// A name with a control character in it reaches the terminal escaped, never as an ESC that
// would clear it: the signature's name, and the valve sheet's.
TEST(CViewerErrorOutputTest, EscapesControlCharactersInNames) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString strEscape = QStringLiteral("g\x1b[2J");
    const QString strSignature = folder.filePath(strEscape + QStringLiteral(".sig"));
    const QString strGood = folder.filePath(QStringLiteral("good.sig"));
    ASSERT_TRUE(CSignatureFixture::Write(strGood.toStdString(), SFixturePlan()));
    const QString strOut = folder.filePath(QStringLiteral("x.pdf"));
    const QStringList cases[] = {
        {strSignature, QStringLiteral("--export"), strOut},
        {strGood, QStringLiteral("--valve"), folder.filePath(strEscape + QStringLiteral(".json")),
         QStringLiteral("--export"), strOut},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess process;
        process.start(NEMRA_VIEW_PROGRAM, arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_NE(process.exitCode(), 0);
        const QByteArray error = process.readAllStandardError();
        EXPECT_FALSE(error.contains('\x1b')) << error.toStdString();
        EXPECT_TRUE(error.contains("g\\x1B[2J")) << error.toStdString();
        EXPECT_TRUE(error.endsWith('\n'));
    }
}
