// What the program's own code makes of a case, for the window tests' oracle
// (harness.py), so that they hold the screen to that code rather than to a
// copy of it:
//
//     corvella_window_oracle view SCENE_WIDTH SCENE_HEIGHT WIDTH HEIGHT
//         the core's view of the scene in a window of that many pixels:
//         "SCALE X Y WIDTH HEIGHT", its scale and where the scene stands
#include "runtime/core/view.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

int number(const char* text)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 1 << 20) {
        std::fprintf(stderr, "corvella_window_oracle: not a size: %s\n", text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

}

int main(int argc, char** argv)
{
    if (argc == 6 && std::string_view(argv[1]) == "view") {
        rt::View view({ number(argv[2]), number(argv[3]) }, { number(argv[4]), number(argv[5]) });
        rt::Rect area = view.area();
        std::printf("%.17g %d %d %d %d\n", view.scale(), area.x, area.y, area.width, area.height);
        return 0;
    }
    std::fprintf(stderr, "usage: corvella_window_oracle view SCENE_WIDTH SCENE_HEIGHT WIDTH HEIGHT\n");
    return 2;
}
