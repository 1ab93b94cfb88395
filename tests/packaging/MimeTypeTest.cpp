// The signature file type as a file manager's MIME database sees it, next to the system's own
// types: PGP signatures share the *.sig name.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace {

struct SSigFile {
    const char* pszTestName;
    const char* pszName;
    const char* pszContent;
    const char* pszExpected;
};

const SSigFile g_sigFiles[] = {
    {"Ramp", "FV-101.sig", "Pelto 7200 ramp signature\r\n1.0\r\n12/18/26\r\n",
     "application/x-nemra-signature"},
    {"Step", "FV-102.sig", "Pelto 7200 step signature\r\n1.0\r\n12/18/26\r\n",
     "application/x-nemra-signature"},
    {"Pgp", "release.sig", "-----BEGIN PGP SIGNATURE-----\n\niQIzBAABCgAdFiEE\n",
     "application/pgp-signature"},
};

// One database of the system's types and ours, built as the package's trigger builds the
// system's. Qt reads it once per process, so it is made once, before the first look-up.
class CMimeData {
public:
    CMimeData() {
        const QString strPackages = m_dir.filePath("mime/packages");
        m_bReady = m_dir.isValid() && QDir().mkpath(strPackages) &&
                   QFile::copy(NEMRA_MIME_XML, strPackages + "/nemra-signature.xml") &&
                   QFile::copy("/usr/share/mime/packages/freedesktop.org.xml",
                               strPackages + "/freedesktop.org.xml");
        QProcess update;
        update.start("update-mime-database", {m_dir.filePath("mime")});
        m_bReady = m_bReady && update.waitForFinished(60000) && update.exitCode() == 0;
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.path()));
    }

    static const CMimeData& Get() {
        static const CMimeData s_data;
        return s_data;
    }

    QTemporaryDir m_dir;
    bool m_bReady = false;
};

class CSignatureMimeTypeTest : public testing::TestWithParam<SSigFile> {};

TEST_P(CSignatureMimeTypeTest, ContentTellsTheSignaturesApart) {
    ASSERT_TRUE(CMimeData::Get().m_bReady);
    const QString strPath = CMimeData::Get().m_dir.filePath(GetParam().pszName);
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().pszContent);
    file.close();

    const QMimeType type = QMimeDatabase().mimeTypeForFile(strPath);

    EXPECT_EQ(type.name().toStdString(), GetParam().pszExpected);
}

INSTANTIATE_TEST_SUITE_P(Files, CSignatureMimeTypeTest, testing::ValuesIn(g_sigFiles),
                         [](const testing::TestParamInfo<SSigFile>& info) {
                             return std::string(info.param.pszTestName);
                         });

TEST(CSignatureMimeTypeNameTest, IsATextTypeNamedForItsExtension) {
    ASSERT_TRUE(CMimeData::Get().m_bReady);

    const QMimeType type = QMimeDatabase().mimeTypeForName("application/x-nemra-signature");

    ASSERT_TRUE(type.isValid());
    EXPECT_TRUE(type.inherits("text/plain"));
    EXPECT_EQ(type.globPatterns(), QStringList{"*.sig"});
}

}  // namespace
