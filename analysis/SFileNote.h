// Something the reader has to say about a file, tied to the line it concerns.
#pragma once

#include <cstddef>
#include <string>

struct SFileNote {
    std::size_t nLine = 0;  // 1-based; 0 when it concerns the file as a whole
    std::string strText;

    // "line 7: ..." or the bare text for the whole file.
    std::string Text() const {
        return nLine == 0 ? strText : "line " + std::to_string(nLine) + ": " + strText;
    }
};
