// xpm2ico OUT.ico IN.xpm...: writes the drawings as one Windows icon file.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/xpm2ico/CIconFromXpm.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xpm2ico OUT.ico IN.xpm...\n");
        return 2;
    }
    std::vector<std::string> texts;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "xpm2ico: cannot read %s\n", argv[i]);
            return 1;
        }
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string strIcon;
    std::string strError;
    if (!CIconFromXpm::Convert(texts, &strIcon, &strError)) {
        std::fprintf(stderr, "xpm2ico: %s\n", strError.c_str());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << strIcon;
    return out.good() ? 0 : 1;
}
