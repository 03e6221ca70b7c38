#pragma once

#include "runtime/core/geometry.h"

#include <array>
#include <string>

// The application state: plain values shared by every element, written by
// the controller's creation and by the option presses, read by the rest.
// The choices are kept twice, as the text the screen shows and as the grid
// index the suggestion uses; the two are always written together.
namespace corvella::app {

inline std::string Version;
inline std::string VersionType;
// "Male", "Female" or "Undetermined".
inline std::string Gender;
// "A" to "Z", or "No Preference".
inline std::string Letter;
inline rt::Color ColorSkyBlue;
inline rt::Color ColorPink;
inline rt::Color ColorLightGreen;
// Row of the suggestion grid: 0 male names, 1 female names.
inline int GenderCodec = 0;
// Column of the suggestion grid: 0 for A to 25 for Z.
inline int LetterCodec = 0;

inline const std::string GenderMale = "Male";
inline const std::string GenderFemale = "Female";
inline const std::string GenderUndetermined = "Undetermined";
inline const std::string LetterNoPreference = "No Preference";

// How each gender choice looks: the background colour and the first of the
// main buttons' two frames (base, then hover) for it.
struct GenderLook {
    const std::string& gender;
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
