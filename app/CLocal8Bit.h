// Conversions between the program's 8-bit strings and the toolkit's text.
#pragma once

#include <QString>
#include <string>

class CLocal8Bit {
public:
    // The lower layers hold text in the workstation's character set, byte for byte.
    static QString ToQString(const std::string& str);
    static std::string FromQString(const QString& str);
};
