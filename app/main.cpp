#include <QApplication>

#include "app/CSignatureUploadApp.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nemra"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
    theApp.InitInstance();
    return 0;
}
