// The process's own standard streams, with Ctrl+C watched for the life of the object.
#pragma once

#include "cli/CConsole.h"

class CStandardConsole : public CConsole {
public:
    CStandardConsole();

    std::ostream& Out() override;
    std::ostream& Err() override;
    std::optional<std::string> ReadLine() override;
    bool InputIsTerminal() const override;
    bool ErrorIsTerminal() const override;
    bool Interrupted() const override;
    const CClock& Clock() const override;
};
