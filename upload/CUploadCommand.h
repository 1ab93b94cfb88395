// The Upload command: copies the selected device's signature into the chosen file.
#pragma once

#include "fieldbus/CFieldbusSession.h"
#include "upload/CUploadWindow.h"

class CUploadCommand {
public:
    CUploadCommand(CFieldbusSession& session, CUploadWindow& window);
    // One whole run, from the wait cursor to "Upload Complete." or the first stop.
    void Run();

private:
    CFieldbusSession& m_session;
    CUploadWindow& m_window;
};
