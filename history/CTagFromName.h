// A signature's tag from its file's name, as a round names its files: the name without its
// extension and without the round's _{date} (_2026-12-18) and _{time} (_142501) parts, and
// the -2, -3 a round adds after them to keep names apart. "FV-101_2026-12-18.sig" is FV-101.
#pragma once

#include <string>

class CTagFromName {
public:
    static std::string FromPath(const std::string& strPath);

private:
    // The length of a date or time part starting at nPos (after its '_'), or 0.
    static std::size_t RoundPart(const std::string& strName, std::size_t nPos);
};
