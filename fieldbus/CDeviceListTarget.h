// Whatever list shows the device lines; the session fills it without knowing the widget.
#pragma once

#include <string>

class CDeviceListTarget {
public:
    virtual ~CDeviceListTarget() = default;
    // strLine holds the line's 8-bit bytes as the library gave them.
    virtual void InsertLine(int nPosition, const std::string& strLine) = 0;
    // Empties a list that shows lines; one that only collects them may keep them.
    virtual void Clear() {}
};
