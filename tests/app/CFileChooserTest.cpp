// The chooser's file types as the user picks them from its list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "app/CFileChooser.h"

namespace {

class CFileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* pszName : {"FV-101.sig", "notes", "report.txt"}) {
            QFile file(m_dir.filePath(pszName));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        m_chooser.setDirectory(m_dir.path());
        m_chooser.show();
        m_pModel = m_chooser.findChild<QFileSystemModel*>();
        m_pTypes = m_chooser.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(m_pModel, nullptr);
        ASSERT_NE(m_pTypes, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Shown().contains("FV-101.sig"); }, 5000));
    }

    QStringList Shown() const {
        const QModelIndex folder = m_pModel->index(m_dir.path());
        QStringList names;
        for (int nRow = 0; nRow < m_pModel->rowCount(folder); ++nRow)
            names << m_pModel->index(nRow, 0, folder).data().toString();
        names.sort();
        return names;
    }

    // As the user does: the list has the focus and the arrow keys move through it.
    void PickType(Qt::Key key) {
        m_pTypes->setFocus();
        QTest::keyClick(m_pTypes, key);
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_dir;
    CFileChooser m_chooser{nullptr};
    QFileSystemModel* m_pModel = nullptr;
    QComboBox* m_pTypes = nullptr;
};

TEST_F(CFileChooserTest, AllFilesShowsEveryFileAndKeepsItsLabel) {
    EXPECT_EQ(Shown(), QStringList{"FV-101.sig"});

    PickType(Qt::Key_Down);

    EXPECT_EQ(m_pTypes->currentText(), "All Files (*.*)");
    EXPECT_EQ(m_chooser.selectedNameFilter(), "All Files (*.*)");
    EXPECT_EQ(Shown(), (QStringList{"FV-101.sig", "notes", "report.txt"}));

    PickType(Qt::Key_Up);

    EXPECT_EQ(m_pTypes->currentText(), "Data Files (*.sig)");
    EXPECT_EQ(Shown(), QStringList{"FV-101.sig"});
}

}  // namespace
