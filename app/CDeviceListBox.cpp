#include "app/CDeviceListBox.h"

#include <QByteArray>
#include <QListWidgetItem>

#include "app/CLocal8Bit.h"

CDeviceListBox::CDeviceListBox(QWidget* pParent) : QListWidget(pParent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CDeviceListBox::InsertLine(int nPosition, const std::string& strLine) {
    // The display text is only for the eye; the upload takes the tag from the device record
    // of the kept bytes, so a tag the locale cannot decode still reaches the library unchanged.
    auto* pItem = new QListWidgetItem(CLocal8Bit::ToQString(strLine));
    pItem->setData(LINE_BYTES_ROLE,
                   QByteArray(strLine.data(), static_cast<qsizetype>(strLine.size())));
    insertItem(nPosition, pItem);
}

int CDeviceListBox::SelectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

std::optional<std::string> CDeviceListBox::SelectedLine() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    const QByteArray bytes = selected.first()->data(LINE_BYTES_ROLE).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
