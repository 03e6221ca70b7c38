#pragma once

#include "runtime/assets.h"

#include <vector>

namespace corvella::assets {

// The main buttons: six 200 x 24 frames, base and hover for male, female and
// undetermined. A button's position lies 16 pixels below the image's top
// left corner, so its caption at (x + 4, y - 12) falls on it.
extern const rt::ImageAsset spr_mainButton;
// The option buttons: two frames each, normal and under the pointer.
extern const rt::ImageAsset spr_genderOption;
extern const rt::ImageAsset spr_letterOption;
extern const rt::ImageAsset spr_noPreferenceOption;
extern const rt::ImageAsset spr_makerMark;
extern const rt::ImageAsset spr_icon256;

extern const rt::FontAsset font_VerdanaTwelve;
extern const rt::FontAsset font_BabyBumpTwentyFour;

// Every image the screen shows, and the two fonts.
std::vector<const rt::ImageAsset*> screen_images();
std::vector<const rt::FontAsset*> fonts();

}
