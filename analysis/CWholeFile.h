// A file written whole or not at all: the bytes go to a new file beside the target, which is
// checked once closed and only then takes the target's name. A full disk, the file size limit
// or a failed write leaves whatever had the name as it was, and no piece of the new file.
#pragma once

#include <string>

class CWholeFile {
public:
    enum class EResult { Written, NameTaken, Failed };

    // Without bReplace a name already taken, by a link too (even one leading nowhere), is
    // refused: NameTaken. With it, the name is given to the new file; a link there is replaced,
    // never followed. strReason gets the system's reason when the result is not Written.
    static EResult Write(const std::string& strPath, const std::string& strBytes, bool bReplace,
                         std::string& strReason);
};
