// Turns the program's XPM drawings into a Windows icon file of 16-colour images, so the Windows
// build carries the same pictures as the Qt one.
#pragma once

#include <string>
#include <vector>

class CIconFromXpm {
public:
    // The .ico bytes holding one image per XPM text, in the order given. False, with the
    // reason in *pstrError, when a text is not an XPM this can convert: one character per
    // pixel, colours "None" or one of the 16 standard Windows colours.
    static bool Convert(const std::vector<std::string>& xpmTexts, std::string* pstrIcon,
                        std::string* pstrError);
};
