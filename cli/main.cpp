// nemra-cli: the Upload command of the dialog, from a console or a script.
#include "cli/CCliApp.h"
#include "cli/CStandardConsole.h"

int main(int argc, char** argv) {
    CStandardConsole console;
    return CCliApp().Run(argc, argv, console);
}
