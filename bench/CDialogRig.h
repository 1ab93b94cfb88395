// The program's main dialog, shown on the offscreen platform with a device selected and a file
// name typed in, ready for the Upload button to be pressed.
#pragma once

#include <QString>
#include <string>

#include "CAnsweringSeam.h"
#include "CPaintCounter.h"
#include "app/CSignatureUploadDlg.h"

class QLabel;
class QPushButton;

class CDialogRig {
public:
    CDialogRig();

    // Shows the dialog, which lists the bus loaded now. False when it never appears.
    bool Show();
    // False when the device is not listed.
    bool Select(int nSamples, const std::string& strFile);
    // Presses Upload; the upload runs to its end before this returns.
    void PressUpload();
    // Empty when the latest upload completed, else what went wrong.
    QString Outcome();
    // Lets the event loop do what it has queued, as it would once the upload returns.
    static void Settle();

    // Paint events of the status line and the progress bar since the last call.
    long TakePaints() { return m_paints.Take(); }

private:
    CAnsweringSeam m_seam;
    CSignatureUploadDlg m_dlg{nullptr, &m_seam};
    CPaintCounter m_paints;
    QPushButton* m_pUpload = nullptr;
    QLabel* m_pStatus = nullptr;
};
