// The viewer's tests need a QApplication; listing the tests (CTest's discovery) does not.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nemra-view"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
    return RUN_ALL_TESTS();
}
