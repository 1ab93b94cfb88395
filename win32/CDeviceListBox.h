// The device list box: shows the lines in library order and keeps each line's bytes as the
// library gave them, whatever the display makes of them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "fieldbus/CDeviceListTarget.h"

class CDeviceListBox : public CDeviceListTarget {
public:
    void Attach(HWND hListBox) { m_hWnd = hListBox; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    void ResetContent();
    void Clear() override { ResetContent(); }
    // At nPosition, not by the sorted style's order, so the list keeps the library's order.
    void InsertLine(int nPosition, const std::string& strLine) override;
    std::optional<std::string> SelectedLine() const;
    // Its place in the list, which is its device record's place in the session's; -1: none.
    int SelectedRow() const;

private:
    HWND m_hWnd = nullptr;
    std::vector<std::string> m_lines;  // indexed by each item's data
};
