// What a signature file's name and header say about it in words a planner files: the valve's
// tag without the date and time a round puts in the name, and the header's date as yyyy-mm-dd.
#pragma once

#include <QString>

class CSignatureNaming {
public:
    // "FV-101_2026-12-18" and "FV-101_2026-12-18_093000" give "FV-101"; any other name is the tag.
    static QString TagOf(const QString& strFileName);
    // The header's mm/dd/yy as yyyy-mm-dd; a date it cannot read stays as given.
    static QString IsoDate(const QString& strHeaderDate);
};
