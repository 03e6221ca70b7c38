#pragma once

#include "state.h"

#include "runtime/core/geometry.h"

// Where everything on the screen stands, in scene pixels. Texts stand at the
// top of their line.
//
// The screen has two arrangements of the same elements: the landscape one,
// and a portrait one for windows taller than they are wide (a phone held
// upright), with a scene of its own size. The elements, their handlers and
// what a press does are the same in both; only the places differ, and every
// place comes from the arrangement in use.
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

// A panel's options, in the order of its table, row by row below the button
// that opens it: the first row `below` pixels under the button, the options
// `step` apart in both directions, `columns` to a row.
struct OptionGrid {
    int below;
    int step;
    int columns;
};

// Where the option at `index` of a panel stands, opened by the button at `opener`.
constexpr rt::Point option_place(const OptionGrid& grid, rt::Point opener, int index)
{
    return { opener.x + index % grid.columns * grid.step, opener.y + grid.below + index / grid.columns * grid.step };
}

struct Arrangement {
    // The scene's width and height.
    rt::Size scene;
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
    // its text, centred on the scene, stands at the second offset below it.
    int suggestion_offset;
    int suggestion_text_offset;
    // 0: the suggestion is one line. Else it breaks after its opening words,
    // and the name stands on a second line this far below the first.
    int suggestion_line_step;
};

inline constexpr rt::Size LandscapeScene { 960, 540 };

inline constexpr Arrangement Landscape {
    .scene = LandscapeScene,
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
    .suggestion_text_offset = 32,
    .suggestion_line_step = 0,
};

// A phone held upright: a scene of 9 x 16 that a 360 x 640 screen shows at
// 4/3, so the 12-pixel texts are 16 CSS pixels high. One column down the
// middle, the letters six to a row and 34 apart (45 CSS pixels there), the
// suggestion on two lines; the version, the credit and the maker mark at the
// bottom, below the lowest that the column reaches (the letter panel open
// with a suggestion shown, which ends at 422).
inline constexpr rt::Size PortraitScene { 270, 480 };

inline constexpr Arrangement Portrait {
    .scene = PortraitScene,
    .gender_button = { 35, 78 },
    .closed = { { 35, 142 }, { 35, 198 } },
    .gender_panel_open = { { 35, 236 }, { 35, 292 } },
    .letter_panel_open = { { 35, 142 }, { 35, 350 } },
    .gender_options = { 16, 32, 1 },
    .letter_options = { 16, 34, 6 },
    .maker_mark = { PortraitScene.width - 52, PortraitScene.height - 50 },
    .title = { PortraitScene.width / 2, 6 },
    .version_line = { 4, PortraitScene.height - 36 },
    .credit_line = { PortraitScene.width - 58, PortraitScene.height - 18 },
    .suggestion_offset = 64,
    .suggestion_text_offset = 20,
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
static_assert(Portrait.closed.letter == Portrait.letter_panel_open.letter);

// The arrangement in use: Landscape until the program chooses another.
const Arrangement& current();
void use(const Arrangement&);
// Portrait for a window taller than it is wide, else Landscape.
const Arrangement& for_window(rt::Size window);

}
