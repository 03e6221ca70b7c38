// Writes what the program draws in its first frame, for the page to show
// while the program itself is still loading: the program runs on the
// headless backend to its first frame, and its draw calls (in scene pixels),
// the faces they use and the picture frames they show go into a folder:
//
//   first-frame.json          the arrangements, each with the window shape
//                             it is for ("wide" or "tall"), its scene size
//                             and its draw calls; the faces' sizes and the
//                             characters each shows; the pictures' frames
//   faces/<name>.ttf          each face the frame uses, as embedded
//   pictures/<name>-<n>.rgba  each picture frame shown, R G B A, rows from
//                             the top, alpha not premultiplied
//
// The calls are written as the page's test hook records them
// (runtime/page/web_backend_library.js), so that the two compare as they
// stand. Usage: corvella_first_frame <folder>
#include "program.h"

#include "assets/assets.h"
#include "runtime/headless/headless_backend.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>

namespace {



std::string json_string(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string colour(rt::Color c)
{
    return "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "]";
}

std::string point(rt::Point p)
{
    return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
}

const char* align_name(rt::Align align)
{
    switch (align) {
    case rt::Align::Left:
        return "left";
    case rt::Align::Center:
        return "center";
    case rt::Align::Right:
        return "right";
    }
    return "left";
}

std::string halo_width(float width)
{
    std::ostringstream out;
    out << width;
    return out.str();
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

    std::string call(const rt::DrawCall& drawn)
    {
        return std::visit(
            rt::Overloaded {
                [](const rt::FillCall& fill) { return "{\"call\":\"fill\",\"colour\":" + colour(fill.color) + "}"; },
                [this](const rt::ImageCall& image) {
                    std::string name(image.image->name);
                    if (!images.count(name))
                        fail("the frame shows a picture the program does not list: " + name);
                    frames.insert({ name, image.frame });
                    return "{\"call\":\"image\",\"image\":" + json_string(name) + ",\"frame\":" + std::to_string(image.frame) + ",\"at\":" + point(image.at) + "}";
                },
                [this](const rt::TextCall& text) {
                    std::string font(text.font->name);
                    if (!fonts.count(font))
                        fail("the frame uses a face the program does not list: " + font);
                    characters[font] += text.text;
                    std::string halo = text.halo ? "{\"colour\":" + colour(text.halo->color) + ",\"width\":" + halo_width(text.halo->width) + "}" : "null";
                    return "{\"call\":\"text\",\"text\":" + json_string(text.text) + ",\"font\":" + json_string(font) + ",\"colour\":" + colour(text.color)
                        + ",\"align\":\"" + align_name(text.align) + "\",\"at\":" + point(text.at) + ",\"halo\":" + halo + "}";
                },
                [](const rt::OutlineCall& outline) {
                    const rt::Rect& r = outline.rect;
                    return "{\"call\":\"outline\",\"rect\":[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + ","
                        + std::to_string(r.height) + "],\"colour\":" + colour(outline.color) + ",\"width\":" + std::to_string(outline.width) + "}";
                },
            },
            drawn);
    }
};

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

    // The program as the page starts it, in a window wider than tall and in
    // one taller than wide: its first pass draws the first frame. The page
    // shows the one of the window's shape.
    std::string json = "{\n\"arrangements\": [";
    for (auto [shape, window] : { std::pair { "wide", rt::Size { 960, 540 } }, std::pair { "tall", rt::Size { 540, 960 } } }) {
        rt::HeadlessBackend backend;
        backend.resize(window);
        corvella::Program program(backend.backend());
        program.loop().step(rt::FrameLoop::Wait::Never);
        if (backend.frames_drawn() != 1)
            fail("the program drew no first frame");
        rt::Size scene = backend.scene_size();
        if (scene.width <= 0 || scene.height <= 0)
            fail("the program set no scene size");
        std::string calls;
        for (const auto& drawn : backend.frame().calls)
            calls += (calls.empty() ? "\n    " : ",\n    ") + snapshot.call(drawn);
        json += std::string(json.back() == '[' ? "\n" : ",\n") + "  {\"window\":\"" + shape + "\",\"scene\":[" + std::to_string(scene.width) + ","
            + std::to_string(scene.height) + "],\"calls\":[" + calls + "\n  ]}";
    }
    json += "\n],\n\"faces\": {";
    bool first = true;
    for (const auto& [name, text] : snapshot.characters) {
        const rt::FontAsset& font = *snapshot.fonts[name];
        write_file(snapshot.folder / "faces" / (name + ".ttf"), font.begin, font.bytes().size());
        json += std::string(first ? "\n" : ",\n") + "  " + json_string(name) + ":{\"size\":" + std::to_string(font.pixel_size) + ",\"text\":" + json_string(text) + "}";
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
        json += std::string(first ? "\n" : ",\n") + "  " + json_string(name + "/" + std::to_string(frame)) + ":{\"width\":" + std::to_string(size.width)
            + ",\"height\":" + std::to_string(size.height) + ",\"file\":" + json_string("pictures/" + file) + "}";
        first = false;
    }
    json += "\n}\n}\n";
    write_file(snapshot.folder / "first-frame.json", json.data(), json.size());
    return 0;
}
