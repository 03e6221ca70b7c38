// Writes what the program draws in its first frame, for the page to show
// while the program itself is still loading: the program runs on the
// headless backend to its first frame, and its draw calls (in scene pixels),
// the faces they use and the picture frames they show go into a folder:
//
//   first-frame.json          the arrangements, each with the window shape
//                             it is for ("wide" or "tall"), its scene size,
//                             its draw calls, what the program tells a
//                             screen reader of it and how each control
//                             looks as it is pressed; the faces' sizes, metrics
//                             and the characters each shows; the pictures'
//                             frames
//   faces/<name>.ttf          each face the frame uses, as embedded
//   pictures/<name>-<n>.rgba  each picture frame shown, R G B A, rows from
//                             the top, alpha not premultiplied
//
// The calls are written as runtime/core/draw_record.h writes them, the form
// in which the page's test hook records them too, so that the two compare as
// they stand. Usage: corvella_first_frame <folder>
#include "program.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "runtime/core/reader.h"
#include "runtime/core/draw_record.h"
#include "runtime/headless/headless_backend.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

// A described thing as the page's mirror takes it from the program
// (web_backend.cpp), its area in scene pixels.
std::string described(const rt::ReaderNode& node)
{
    const rt::Description& about = node.about;
    const rt::Rect& r = node.area;
    return "{\"element\":" + std::to_string(node.element) + ",\"part\":" + std::to_string(node.part) + ",\"role\":" + std::to_string(static_cast<int>(about.role))
        + ",\"name\":" + rt::json_string(about.name) + ",\"description\":" + rt::json_string(about.description) + ",\"keys\":" + rt::json_string(about.keys)
        + ",\"group\":" + rt::json_string(about.group) + ",\"expanded\":" + std::to_string(static_cast<int>(about.expanded))
        + ",\"checked\":" + std::to_string(static_cast<int>(about.checked)) + ",\"focusable\":" + (node.focusable ? "true" : "false")
        + ",\"focused\":" + (node.focused ? "true" : "false") + ",\"area\":[" + std::to_string(r.x) + "," + std::to_string(r.y) + ","
        + std::to_string(r.width) + "," + std::to_string(r.height) + "]}";
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "corvella_first_frame: %s\n", what.c_str());
    std::exit(1);
}

void write_file(const std::filesystem::path& path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        fail("cannot write " + path.string());
}

struct Snapshot {
    std::filesystem::path folder;
    std::map<std::string, const rt::ImageAsset*> images;
    std::map<std::string, const rt::FontAsset*> fonts;
    // Picture frames shown, by picture and frame.
    std::set<std::pair<std::string, int>> frames;
    // Each face's characters, as UTF-8.
    std::map<std::string, std::string> characters;

    // The call as JSON, with the faces and picture frames it shows noted:
    // each face it names shows its texts, each picture its frame.
    std::string call(const rt::DrawCall& drawn)
    {
        std::vector<std::string> fonts_named;
        std::vector<std::string> texts;
        std::vector<std::string> images_named;
        int frame = 0;
        auto note = [&](std::string_view field, const auto& value) {
            using Field = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Field, const rt::FontAsset*>)
                fonts_named.emplace_back(value->name);
            else if constexpr (std::is_same_v<Field, const rt::ImageAsset*>)
                images_named.emplace_back(value->name);
            else if constexpr (std::is_same_v<Field, std::string>)
                texts.push_back(value);
            else if constexpr (std::is_same_v<Field, int>)
                frame = field == "frame" ? value : frame;
        };
        std::visit([&](const auto& each) { each.fields(note); }, drawn);
        for (const std::string& name : images_named) {
            if (!images.count(name))
                fail("the frame shows a picture the program does not list: " + name);
            frames.insert({ name, frame });
        }
        for (const std::string& name : fonts_named) {
            if (!fonts.count(name))
                fail("the frame uses a face the program does not list: " + name);
            for (const std::string& text : texts)
                characters[name] += text;
        }
        return rt::draw_call_json(drawn);
    }
};

// How a control looks with the pointer on it as it is pressed, for the page
// to draw while the program loads, so that a press made then is seen at
// once: the control's element, its area and the calls of the first frame
// that differ then, by index, in a program of its own that has drawn its
// first frame. Empty for a control that looks the same.
std::string pressed_look(Snapshot& snapshot, rt::Size window, const rt::DrawList& first, const rt::ReaderNode& node)
{
    const rt::Rect& r = node.area;
    if (!node.focusable || node.part != 0 || r.width <= 0 || r.height <= 0)
        return {};
    rt::HeadlessBackend backend;
    backend.resize(window);
    corvella::Program program(backend.backend());
    program.loop().step(rt::FrameLoop::Wait::Never);
    backend.move({ r.x + r.width / 2, r.y + r.height / 2 });
    program.loop().step(rt::FrameLoop::Wait::Never);
    const auto& before = first.calls;
    const auto& after = backend.frame().calls;
    if (after.size() != before.size())
        fail("the pointer on element " + std::to_string(node.element) + " changes the number of the first frame's calls");
    std::string changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (!(after[i] == before[i]))
            changed += (changed.empty() ? "[" : ",[") + std::to_string(i) + "," + snapshot.call(after[i]) + "]";
    }
    if (changed.empty())
        return {};
    return "{\"element\":" + std::to_string(node.element) + ",\"area\":[" + std::to_string(r.x) + "," + std::to_string(r.y) + ","
        + std::to_string(r.width) + "," + std::to_string(r.height) + "],\"calls\":[" + changed + "]}";
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvella_first_frame <folder>\n");
        return 2;
    }
    Snapshot snapshot;
    snapshot.folder = argv[1];
    for (const rt::ImageAsset* image : corvella::assets::screen_images())
        snapshot.images[std::string(image->name)] = image;
    for (const rt::FontAsset* font : corvella::assets::fonts())
        snapshot.fonts[std::string(font->name)] = font;

    std::error_code error;
    std::filesystem::create_directories(snapshot.folder / "faces", error);
    std::filesystem::create_directories(snapshot.folder / "pictures", error);
    if (error)
        fail("cannot make " + snapshot.folder.string() + ": " + error.message());

    // The program as the page starts it in each of its arrangements, in the
    // order app::layout::choose() tries them, each in a window that it
    // chooses it for: its first pass draws the first frame. The page shows
    // the one the program would choose, by the same rule (first_frame.js),
    // from what the JSON says of it: the shape of window each is for,
    // whether it is for small screens, and the rule's sizes.
    namespace layout = corvella::app::layout;
    std::string json = "{\n\"rule\": {\"bodyText\":" + std::to_string(layout::BodyTextSize) + ",\"leastTarget\":"
        + std::to_string(layout::LeastTarget) + ",\"fingerTarget\":" + std::to_string(layout::FingerTarget) + "},\n\"arrangements\": [";
    struct Shown {
        const layout::Arrangement* arrangement;
        rt::Size window;
    };
    for (auto [arrangement, window] : { Shown { &layout::Landscape, { 960, 540 } }, Shown { &layout::Wide, layout::Wide.scene },
             Shown { &layout::Portrait, { 540, 960 } } }) {
        rt::HeadlessBackend backend;
        backend.resize(window);
        corvella::Program program(backend.backend());
        program.loop().step(rt::FrameLoop::Wait::Never);
        if (backend.frames_drawn() != 1)
            fail("the program drew no first frame");
        rt::Size scene = backend.scene_size();
        if (scene != arrangement->scene)
            fail("the program chose another arrangement for a window of " + std::to_string(window.width) + " x " + std::to_string(window.height));
        const char* shape = arrangement->shape == layout::Shape::Tall ? "tall" : "wide";
        const char* screens = arrangement->screens == layout::Screens::Small ? "small" : "large";
        std::string calls;
        for (const auto& drawn : backend.frame().calls)
            calls += (calls.empty() ? "\n    " : ",\n    ") + snapshot.call(drawn);
        std::string nodes;
        std::string pressed;
        for (const auto& node : program.scene().describe()) {
            nodes += (nodes.empty() ? "\n    " : ",\n    ") + described(node);
            std::string look = pressed_look(snapshot, window, backend.frame(), node);
            if (!look.empty())
                pressed += (pressed.empty() ? "\n    " : ",\n    ") + look;
        }
        json += std::string(json.back() == '[' ? "\n" : ",\n") + "  {\"window\":\"" + shape + "\",\"screens\":\"" + screens + "\",\"scene\":["
            + std::to_string(scene.width) + "," + std::to_string(scene.height) + "],\"calls\":[" + calls + "\n  ],\"described\":[" + nodes + "\n  ],\"pressed\":[" + pressed
            + "\n  ]}";
    }
    json += "\n],\n\"faces\": {";
    bool first = true;
    for (const auto& [name, text] : snapshot.characters) {
        const rt::FontAsset& font = *snapshot.fonts[name];
        write_file(snapshot.folder / "faces" / (name + ".ttf"), font.begin, font.bytes().size());
        auto metrics = rt::face_metrics(font.bytes());
        if (!metrics)
            fail("face " + name + " is no TrueType face with its metrics");
        json += std::string(first ? "\n" : ",\n") + "  " + rt::json_string(name) + ":{\"size\":" + std::to_string(font.pixel_size)
            + ",\"unitsPerEm\":" + std::to_string(metrics->units_per_em) + ",\"ascender\":" + std::to_string(metrics->ascender)
            + ",\"text\":" + rt::json_string(text) + "}";
        first = false;
    }
    json += "\n},\n\"pictures\": {";
    first = true;
    for (const auto& [name, frame] : snapshot.frames) {
        const rt::ImageAsset& image = *snapshot.images[name];
        rt::Size whole = image.size();
        rt::Size size = image.frame_size();
        if (size.width == 0 || frame < 0 || frame >= image.frames)
            fail("picture " + name + " has no frame " + std::to_string(frame));
        auto pixels = image.pixels();
        std::vector<unsigned char> rgba;
        rgba.reserve(static_cast<std::size_t>(size.width) * size.height * 4);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                std::size_t at = (static_cast<std::size_t>(y) * whole.width + static_cast<std::size_t>(frame * size.width + x)) * 4;
                rgba.insert(rgba.end(), { pixels[at + 2], pixels[at + 1], pixels[at], pixels[at + 3] });
            }
        }
        std::string file = name + "-" + std::to_string(frame) + ".rgba";
        write_file(snapshot.folder / "pictures" / file, rgba.data(), rgba.size());
        json += std::string(first ? "\n" : ",\n") + "  " + rt::json_string(name + "/" + std::to_string(frame)) + ":{\"width\":" + std::to_string(size.width)
            + ",\"height\":" + std::to_string(size.height) + ",\"file\":" + rt::json_string("pictures/" + file) + "}";
        first = false;
    }
    json += "\n}\n}\n";
    write_file(snapshot.folder / "first-frame.json", json.data(), json.size());
    return 0;
}
