// A device list that keeps each line with the position it was inserted at.
#pragma once

#include <string>
#include <vector>

#include "fieldbus/CDeviceListTarget.h"

class CRecordingList : public CDeviceListTarget {
public:
    struct SLine {
        int nPosition;
        std::string strText;
    };
    void InsertLine(int nPosition, const std::string& strLine) override {
        m_lines.push_back({nPosition, strLine});
    }
    std::vector<SLine> m_lines;
};
