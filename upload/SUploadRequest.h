// What a front end hands the Upload command: the device line the user chose and the file name.
#pragma once

#include <optional>
#include <string>

#include "upload/FileCreation.h"

struct SUploadRequest {
    // The chosen device line's 8-bit bytes as the library gave them, or none.
    std::optional<std::string> deviceLine;
    std::string strFile;
    // The line's place in the list, which is its device record's place in the session's list;
    // -1 when the front end does not know it.
    int nDeviceIndex = -1;
    EFileCreation eCreation = EFileCreation::Replace;
};
