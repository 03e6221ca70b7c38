#pragma once

#include "runtime/core/geometry.h"

// Where everything on the screen stands, in scene pixels. Texts stand at the
// top of their line.
namespace corvella::app::layout {

// The scene's width and height.
inline constexpr int W = 960;
inline constexpr int H = 540;

// The elements that take no place on the screen stand at the origin.
inline constexpr rt::Point Origin { 0, 0 };

// The gender button never moves; the letter and Generate buttons stand in
// one of three layouts.
inline constexpr rt::Point GenderButton { 224, 128 };

struct ButtonLayout {
    rt::Point letter;
    rt::Point generate;
};

inline constexpr ButtonLayout Default { { 224, 192 }, { 224, 256 } };
inline constexpr ButtonLayout GenderPanelOpen { { 224, 288 }, { 224, 352 } };
inline constexpr ButtonLayout LetterPanelOpen { { 224, 192 }, { 224, 320 } };

// The maker mark: the bottom right corner, clear of the credit line below it
// and of everything else.
inline constexpr rt::Point MakerMark { W - 56, H - 80 };

// The controller's texts: three fixed lines, and for each main button a
// question above it and a caption on it.
inline constexpr rt::Point Title { W / 2, 16 };
inline constexpr rt::Point VersionLine { 4, H - 20 };
inline constexpr rt::Point CreditLine { W - 4, H - 20 };
inline constexpr rt::Point QuestionOffset { 2, -36 };
inline constexpr rt::Point CaptionOffset { 4, -12 };

// A panel's first row of options stands this far below the button that
// opens it; options stand a step apart in both directions, and each writes
// its caption at an offset from its position.
inline constexpr int PanelOffset = 16;
inline constexpr int OptionStep = 32;
inline constexpr rt::Point OptionCaptionOffset { 4, 4 };

// The suggestion element is created this far below the Generate button; its
// text, centred on the scene, stands at the second offset below it.
inline constexpr int SuggestionOffset = 64;
inline constexpr int SuggestionTextOffset = 32;

}
