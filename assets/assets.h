#pragma once

#include "runtime/core/assets.h"

#include <vector>

namespace corvella::assets {

// The main buttons: six 200 x 24 frames, base and hover for male, female and
// undetermined. A button's position lies 16 pixels below the image's top
// left corner, so its caption at (x + 4, y - 12) falls on it.
extern const rt::ImageAsset main_button_image;
// The option buttons: two frames each, normal and under the pointer.
extern const rt::ImageAsset gender_option_image;
extern const rt::ImageAsset letter_option_image;
extern const rt::ImageAsset no_preference_option_image;
extern const rt::ImageAsset maker_mark_image;
extern const rt::ImageAsset icon_image;

// The two fonts are named after the faces they stand for, Verdana at 12
// pixels and Baby Bump at 24; neither face is in Debian, where the build
// takes its fonts, so other faces stand behind the names. font_VerdanaTwelve is DejaVu Sans at 12 pixels, the body
// texts and captions; font_BabyBumpTwentyFour is Comfortaa Bold at 24
// pixels, the title and the suggestion.
extern const rt::FontAsset font_VerdanaTwelve;
extern const rt::FontAsset font_BabyBumpTwentyFour;

// Every image the screen shows, and the two fonts.
std::vector<const rt::ImageAsset*> screen_images();
std::vector<const rt::FontAsset*> fonts();

}
