#pragma once

// Drives the whole program through the headless backend, as a test of what
// a person would see after a sequence of pointer moves, presses and keys.
#include "program/program.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/core/random.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace rt {

inline void PrintTo(Point p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(Color c, std::ostream* os) { *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")"; }
inline void PrintTo(Rect r, std::ostream* os) { *os << r.width << " x " << r.height << " at (" << r.x << ", " << r.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, Kind kind) { return os << kind.name(); }

}

namespace corvella::testing {

// The backgrounds of the three gender choices, as the screen must show them.
inline constexpr rt::Color SkyBlue { 40, 168, 217 };
inline constexpr rt::Color Pink { 255, 145, 174 };
inline constexpr rt::Color LightGreen { 51, 255, 51 };

// The first live element of the kind, or null.
const rt::Element* first_of(const rt::Scene&, rt::Kind kind);
// How many options of the gender and of the letter panel are shown.
std::size_t gender_options_shown(const rt::Scene&);
std::size_t letter_options_shown(const rt::Scene&);

class ProgramFixture {
public:
    // `window` is the headless window's size at start: none, or a shape.
    explicit ProgramFixture(std::uint64_t seed = 7, rt::Size window = {})
        : m_seeded(seed)
        , m_backend(window)
        , m_program(m_backend.backend())
    {
        frame();
    }

    rt::HeadlessBackend& backend() { return m_backend; }
    rt::Scene& scene() { return m_program.scene(); }
    app::State& state() { return m_program.state(); }
    // Puts known names in the grid's column of the current letter, so that
    // what is suggested or said can be spelt out.
    void name_the_column(const char* male, const char* female);

    // Runs one frame; false once the program has ended.
    bool frame() { return m_program.loop().step(rt::FrameLoop::Wait::Never); }
    // Runs frames until nothing is left to do.
    void settle()
    {
        for (int i = 0; i < 4 && (m_backend.has_pending_input() || !scene().settled()); ++i)
            frame();
    }
    void move(rt::Point to)
    {
        m_backend.move(to);
        settle();
    }
    void press(rt::Point at)
    {
        m_backend.press(at);
        settle();
    }
    // A point a few pixels inside the first element of the kind; throws if
    // there is none.
    rt::Point inside(rt::Kind kind) const;
    // A press there.
    void press(rt::Kind kind) { press(inside(kind)); }
    void key(rt::Key key)
    {
        m_backend.key({ key });
        settle();
    }
    // A letter key, 'A' to 'Z'.
    void key(char letter)
    {
        m_backend.key({ rt::Key::Letter, letter });
        settle();
    }
    // Ctrl+C.
    void copy()
    {
        m_backend.copy();
        settle();
    }
    // The kind of the element that has the keyboard focus.
    std::optional<rt::Kind> focused_kind() const;
    // The focus ring of the last frame, if it showed one.
    std::optional<rt::OutlineCall> ring() const;

    std::optional<rt::TextCall> text(std::string_view starting_with) const;
    // The text drawn at exactly that point.
    std::optional<rt::TextCall> text_at(rt::Point) const;
    // The frame shown by the first element of the kind.
    std::optional<int> frame_of(rt::Kind kind) const;
    std::optional<rt::Color> background() const;

private:
    struct Seeded {
        explicit Seeded(std::uint64_t seed) { rt::Random::program().fix_seed(seed); }
    };

    Seeded m_seeded;
    rt::HeadlessBackend m_backend;
    Program m_program;
};

}
