#pragma once

#include "runtime/geometry.h"

#include <string>

// The application state: plain values shared by every element, written by
// the controller's creation and by the option presses, read by the rest.
// The choices are kept twice, as the text the screen shows and as the grid
// index the suggestion uses; the two are always written together.
namespace corvella {

inline constexpr int W = 960;
inline constexpr int H = 540;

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

}
