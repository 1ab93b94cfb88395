// The process's own standard streams, with the stop signals watched for the life of the object.
#pragma once

#include <ostream>

#include "cli/CConsole.h"
#include "cli/CDescriptorBuffer.h"

class CStandardConsole : public CConsole {
public:
    CStandardConsole();

    std::ostream& Out() override;
    std::ostream& Err() override;
    std::optional<std::string> ReadLine() override;
    bool InputIsTerminal() const override;
    bool ErrorIsTerminal() const override;
    bool Interrupted() const override;
    int StopSignal() const override;
    std::string OutErrorText() const override;
    const CClock& Clock() const override;

private:
    CDescriptorBuffer m_outBuffer;
    std::ostream m_out;
};
