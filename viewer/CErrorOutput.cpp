#include "viewer/CErrorOutput.h"

#include <cstdio>

#include "analysis/CShownText.h"

void CErrorOutput::Line(const QString& strMessage) {
    const std::string strShown = CShownText::Escaped(strMessage.toLocal8Bit().toStdString());
    std::fprintf(stderr, "%s\n", strShown.c_str());
}
