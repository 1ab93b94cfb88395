// A file written whole or not at all: the bytes go to a new file beside the target, which is
// checked once closed and only then takes the target's name. A full disk, the file size limit
// or a failed write leaves whatever had the name as it was, and no piece of the new file.
#pragma once

#include <string>

class CWholeFile {
public:
    enum class EResult { Written, NameTaken, NotRegular, Failed };

    // A name held by anything but a regular file (a link, even one leading nowhere, a device, a
    // FIFO, a folder) is refused with or without bReplace: NotRegular. Without bReplace a regular
    // file there is refused too: NameTaken; with it, the name is given to the new file.
    // strReason gets the reason when the result is not Written.
    static EResult Write(const std::string& strPath, const std::string& strBytes, bool bReplace,
                         std::string& strReason);
};
