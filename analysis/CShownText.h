// Text from a file, the file system or the bus as a console message or table shows it: control
// characters (ESC, CR, a line end) escaped as \xNN so they can neither move the cursor nor
// break a line, and the width a terminal gives it. Shared by nemra-cli and nemra-view.
#pragma once

#include <cstddef>
#include <string>

class CShownText {
public:
    static std::string Escaped(const std::string& strText);
    // The same for a message of several lines: its line ends and tabs stay.
    static std::string EscapedMessage(const std::string& strText);
    // Columns on a UTF-8 terminal: one per character, not per byte.
    static std::size_t Width(const std::string& strShown);
};
