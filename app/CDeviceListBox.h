// The device list box: one line per device, in the order the session inserts them.
#pragma once

#include <QListWidget>
#include <optional>
#include <string>

#include "fieldbus/CDeviceListTarget.h"

class CDeviceListBox : public QListWidget, public CDeviceListTarget {
public:
    explicit CDeviceListBox(QWidget* pParent);

    void InsertLine(int nPosition, const std::string& strLine) override;
    void Clear() override { clear(); }
    // The selected line's bytes as the library gave them, or none.
    std::optional<std::string> SelectedLine() const;
    // Its place in the list, which is its device record's place in the session's; -1: none.
    int SelectedRow() const;

    // Item data role holding a line's original bytes.
    static constexpr int LINE_BYTES_ROLE = Qt::UserRole;
};
