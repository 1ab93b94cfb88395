#include <QApplication>

#include "shell/CDisplayGuard.h"
#include "app/CSignatureUploadApp.h"

int main(int argc, char* argv[]) {
    CDisplayGuard displayGuard("nemra");
    QApplication app(argc, argv);
    displayGuard.Release();
    QApplication::setApplicationName(QStringLiteral("Nemra"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
    theApp.InitInstance();
    return 0;
}
