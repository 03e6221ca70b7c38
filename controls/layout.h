#pragma once

#include "runtime/geometry.h"

// Where the main buttons stand. The gender button never moves; the letter
// and Generate buttons stand in one of three layouts.
namespace corvella::layout {

inline constexpr rt::Point Gender { 224, 128 };

inline constexpr rt::Point DefaultLetter { 224, 192 };
inline constexpr rt::Point DefaultGenerate { 224, 256 };

inline constexpr rt::Point GenderPanelLetter { 224, 288 };
inline constexpr rt::Point GenderPanelGenerate { 224, 352 };

inline constexpr rt::Point LetterPanelLetter { 224, 192 };
inline constexpr rt::Point LetterPanelGenerate { 224, 320 };

// Options stand this far apart, in both directions.
inline constexpr int OptionStep = 32;

}
