#pragma once

#include "state.h"

#include "runtime/core/geometry.h"
#include "runtime/core/screen.h"

// Where everything on the screen stands, in scene pixels. Texts stand at the
// top of their line.
//
// The screen has three arrangements of the same elements, each a scene of
// its own size: the landscape one, for windows wide and large enough; a
// short, wide one for phones held sideways and small landscape windows; and
// a portrait one for windows taller than they are wide (a phone held
// upright), and for any window too small for the others, which a page then
// scrolls. The elements, their handlers and what a press does are the same
// in all; only the places differ, and every place comes from the
// arrangement in use. choose() says which one a screen gets.
namespace corvella::app::layout {

// The elements that take no place on the screen stand at the origin.
inline constexpr rt::Point Origin { 0, 0 };

// The same in both arrangements: for each main button a question above it
// and a caption on it; an option's caption on the option.
inline constexpr rt::Point QuestionOffset { 2, -36 };
inline constexpr rt::Point CaptionOffset { 4, -12 };
inline constexpr rt::Point OptionCaptionOffset { 4, 4 };

// The letter and Generate buttons stand in one of three layouts.
struct ButtonLayout {
    rt::Point letter;
    rt::Point generate;
    friend constexpr bool operator==(const ButtonLayout&, const ButtonLayout&) = default;
};

// A panel's options, in the order of its table, row by row from the button
// that opens it: the first row `below` pixels under the button and its
// first option `across` pixels right of it, the options `step` apart in
// both directions, `columns` to a row.
struct OptionGrid {
    int below;
    int step;
    int columns;
    int across = 0;
};

// Where the option at `index` of a panel stands, opened by the button at `opener`.
constexpr rt::Point option_place(const OptionGrid& grid, rt::Point opener, int index)
{
    return { opener.x + grid.across + index % grid.columns * grid.step, opener.y + grid.below + index / grid.columns * grid.step };
}

// The shape of window an arrangement is for.
enum class Shape {
    Wide,
    Tall,
};

// Whether an arrangement is for small screens (phones, and windows that
// the browser's zoom makes small), whose text is never smaller than the
// screen's least text; else it is never shown smaller than its own size.
enum class Screens {
    Large,
    Small,
};

struct Arrangement {
    // The scene's width and height.
    rt::Size scene;
    Shape shape;
    Screens screens;
    // The gender button never moves.
    rt::Point gender_button;
    ButtonLayout closed;
    ButtonLayout gender_panel_open;
    ButtonLayout letter_panel_open;
    OptionGrid gender_options;
    OptionGrid letter_options;
    rt::Point maker_mark;
    // The controller's three fixed lines: the title centred, the version
    // line left-aligned, the credit line right-aligned.
    rt::Point title;
    rt::Point version_line;
    rt::Point credit_line;
    // The suggestion element is created this far below the Generate button;
    // its text, centred at `suggestion_centre`, stands at the second offset
    // below it.
    int suggestion_offset;
    int suggestion_centre;
    int suggestion_text_offset;
    // 0: the suggestion is one line. Else it breaks after its opening words,
    // and the name stands on a second line this far below the first.
    int suggestion_line_step;
};

inline constexpr rt::Size LandscapeScene { 960, 540 };

inline constexpr Arrangement Landscape {
    .scene = LandscapeScene,
    .shape = Shape::Wide,
    .screens = Screens::Large,
    .gender_button = { 224, 128 },
    .closed = { { 224, 192 }, { 224, 256 } },
    .gender_panel_open = { { 224, 288 }, { 224, 352 } },
    .letter_panel_open = { { 224, 192 }, { 224, 320 } },
    // One column of three; A to P in the first row of the letters, Q to Z
    // and No Preference in the second.
    .gender_options = { 16, 32, 1 },
    .letter_options = { 16, 32, 16 },
    // The bottom right corner, clear of the credit line below it and of
    // everything else.
    .maker_mark = { LandscapeScene.width - 56, LandscapeScene.height - 80 },
    .title = { LandscapeScene.width / 2, 16 },
    .version_line = { 4, LandscapeScene.height - 20 },
    .credit_line = { LandscapeScene.width - 4, LandscapeScene.height - 20 },
    .suggestion_offset = 64,
    .suggestion_centre = LandscapeScene.width / 2,
    .suggestion_text_offset = 32,
    .suggestion_line_step = 0,
};

// The smallest scene the phones' arrangements fit: a phone 280 CSS pixels
// wide (a folding one, folded) shows the portrait one at 44/32, and one
// held sideways at 568 x 320 the short, wide one. The questions above the
// buttons, 199 pixels long, set the columns' width.

// A phone held sideways: two columns. On the left the title, the buttons
// with their questions and the suggestion on two lines below them, where
// the buttons stay whichever panel is open; on the right the open panel's
// options, six letters to a row, and below them the version, the credit
// and the maker mark. An option is read right after the button that opened
// it (OptionButton::reading_place).
inline constexpr rt::Size WideScene { 413, 232 };

inline constexpr Arrangement Wide {
    .scene = WideScene,
    .shape = Shape::Wide,
    .screens = Screens::Small,
    .gender_button = { 1, 66 },
    .closed = { { 1, 118 }, { 1, 153 } },
    .gender_panel_open = { { 1, 118 }, { 1, 153 } },
    .letter_panel_open = { { 1, 118 }, { 1, 153 } },
    .gender_options = { 2 - 66, 32, 1, 208 },
    .letter_options = { 2 - 118, 32, 6, 208 },
    .maker_mark = { WideScene.width - 52, 180 },
    .title = { 101, 0 },
    .version_line = { 209, 180 },
    .credit_line = { WideScene.width - 56, 198 },
    .suggestion_offset = 64,
    .suggestion_centre = 101,
    .suggestion_text_offset = 16,
    .suggestion_line_step = 26,
};

// A phone held upright: one column, the letters six to a row, the
// suggestion on two lines; the version, the credit and the maker mark at
// the bottom, below the lowest that the column reaches (the letter panel
// open with a suggestion shown). A 360 x 640 screen shows it whole at 44/32.
inline constexpr rt::Size PortraitScene { 203, 463 };

inline constexpr Arrangement Portrait {
    .scene = PortraitScene,
    .shape = Shape::Tall,
    .screens = Screens::Small,
    .gender_button = { 1, 72 },
    .closed = { { 1, 136 }, { 1, 192 } },
    .gender_panel_open = { { 1, 224 }, { 1, 280 } },
    .letter_panel_open = { { 1, 136 }, { 1, 338 } },
    .gender_options = { 16, 33, 1 },
    .letter_options = { 16, 33, 6 },
    .maker_mark = { PortraitScene.width - 50, PortraitScene.height - 50 },
    .title = { 101, 2 },
    .version_line = { 4, PortraitScene.height - 36 },
    .credit_line = { PortraitScene.width - 58, PortraitScene.height - 18 },
    .suggestion_offset = 64,
    .suggestion_centre = 101,
    .suggestion_text_offset = 16,
    .suggestion_line_step = 26,
};

// Where the letter and Generate buttons stand in the arrangement while the
// panel is open.
constexpr const ButtonLayout& buttons_for(const Arrangement& arrangement, Panel open)
{
    switch (open) {
    case Panel::Gender:
        return arrangement.gender_panel_open;
    case Panel::Letter:
        return arrangement.letter_panel_open;
    case Panel::None:
        break;
    }
    return arrangement.closed;
}

// A letter option press moves only the Generate button: the letter button
// stands where it stands with the panel closed.
static_assert(Landscape.closed.letter == Landscape.letter_panel_open.letter);
static_assert(Wide.closed.letter == Wide.letter_panel_open.letter);
static_assert(Portrait.closed.letter == Portrait.letter_panel_open.letter);

// The screen's smallest text (the body text) and its smallest target (an
// option's hit area), in scene pixels, and what a finger needs, in logical
// pixels (Apple's 44 points, WCAG's 44 CSS pixels).
inline constexpr int BodyTextSize = 12;
inline constexpr int LeastTarget = 32;
inline constexpr int FingerTarget = 44;

// The least scale, in the screen's logical pixels per scene pixel, at which
// the arrangement shows on the screen: its own size for large screens, the
// screen's least text for small ones, and big enough for a finger where
// the user points with one.
double least_scale(const Arrangement&, const rt::ScreenMetrics&);

// The first arrangement for the screen's shape that fits it at its least
// scale: for a wide screen Landscape, else Wide; for a tall one Portrait.
// Where none fits, Portrait, which a page scrolls (rt::Screen::set_scene);
// a screen of no size, Landscape.
const Arrangement& choose(const rt::ScreenMetrics&);

// The arrangement in use: Landscape until the program chooses another.
const Arrangement& current();
void use(const Arrangement&);

}
