#pragma once

#include "runtime/core/geometry.h"

#include <array>
#include <string>
#include <string_view>

// The application state: plain values shared by every element, written by
// the controller's creation and by the option presses, read by the rest.
// The choices are kept twice, as the text the screen shows and as the grid
// index the suggestion uses; the two are always written together.
namespace corvella::app {

inline std::string Version;
inline std::string VersionType;
// One of the gender texts below.
inline std::string Gender;
// A capital letter, or LetterNoPreference.
inline std::string Letter;
inline rt::Color ColorSkyBlue;
inline rt::Color ColorPink;
inline rt::Color ColorLightGreen;
// Row of the suggestion grid: 0 male names, 1 female names.
inline int GenderCodec = 0;
// Column of the suggestion grid: the letter's place in the alphabet, from 0.
inline int LetterCodec = 0;

// The choices' texts, here only: the panels' options show them too.
inline constexpr std::string_view GenderMale = "Male";
inline constexpr std::string_view GenderFemale = "Female";
inline constexpr std::string_view GenderUndetermined = "Undetermined";
inline constexpr std::string_view LetterNoPreference = "No Preference";

// How each gender choice looks: the background colour and the first of the
// main buttons' two frames (base, then hover) for it.
struct GenderLook {
    std::string_view gender;
    const rt::Color& background;
    int base_frame;
};

inline const std::array<GenderLook, 3> GenderLooks { {
    { GenderMale, ColorSkyBlue, 0 },
    { GenderFemale, ColorPink, 2 },
    { GenderUndetermined, ColorLightGreen, 4 },
} };

// The look of the current gender text, compared whole and case-sensitively;
// none for any other text.
inline const GenderLook* current_gender_look()
{
    for (const GenderLook& look : GenderLooks) {
        if (Gender == look.gender)
            return &look;
    }
    return nullptr;
}

}
