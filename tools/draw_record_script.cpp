// Writes the page's script that reads the draw calls' records
// (runtime/core/draw_record.h) at build time, so that the script follows the
// calls' fields as the C++ lists them.
//
//     corvella_draw_record_script OUTPUT.js
#include "runtime/core/draw_record.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvella_draw_record_script OUTPUT\n");
        return 2;
    }
    const std::string script = rt::draw_record_script("tools/draw_record_script.cpp");
    std::ofstream out(argv[1], std::ios::binary);
    out << script;
    out.close();
    if (!out) {
        std::fprintf(stderr, "corvella_draw_record_script: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
