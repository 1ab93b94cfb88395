// Messages on standard error: a file name or a tag in them may hold control characters (an ESC
// that would clear the terminal), so every one is escaped as the console program does it.
#pragma once

#include <QString>

class CErrorOutput {
public:
    // One line: the message with its control characters escaped, then a line end.
    static void Line(const QString& strMessage);
};
