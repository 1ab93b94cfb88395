// What a front end hands the Upload command: the device line the user chose and the file name.
#pragma once

#include <optional>
#include <string>

struct SUploadRequest {
    // The chosen device line's 8-bit bytes as the library gave them, or none.
    std::optional<std::string> deviceLine;
    std::string strFile;
};
