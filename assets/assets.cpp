#include "assets.h"

#include "embedded_assets.h"

namespace corvella::assets {

#define CORVELLA_EMBEDDED(symbol) corvella_corvella_assets_data_##symbol##_begin, corvella_corvella_assets_data_##symbol##_end

const rt::ImageAsset spr_mainButton { "spr_mainButton", CORVELLA_EMBEDDED(main_button), 6, { 0, 16 } };
const rt::ImageAsset spr_genderOption { "spr_genderOption", CORVELLA_EMBEDDED(gender_option), 2 };
const rt::ImageAsset spr_letterOption { "spr_letterOption", CORVELLA_EMBEDDED(letter_option), 2 };
const rt::ImageAsset spr_noPreferenceOption { "spr_noPreferenceOption", CORVELLA_EMBEDDED(no_preference_option), 2 };
const rt::ImageAsset spr_makerMark { "spr_makerMark", CORVELLA_EMBEDDED(maker_mark), 1 };
const rt::ImageAsset spr_icon256 { "spr_icon256", CORVELLA_EMBEDDED(icon_256), 1 };

// DejaVu Sans stands in for the body face and Comfortaa Bold, a rounded
// face, for the title face; both come from Debian's font packages. The title
// face is drawn large and looks the same without hinting.
const rt::FontAsset font_VerdanaTwelve { "font_VerdanaTwelve", CORVELLA_EMBEDDED(body_font), 12 };
const rt::FontAsset font_BabyBumpTwentyFour { "font_BabyBumpTwentyFour", CORVELLA_EMBEDDED(title_font), 24, false };

#undef CORVELLA_EMBEDDED

std::vector<const rt::ImageAsset*> screen_images()
{
    return { &spr_mainButton, &spr_genderOption, &spr_letterOption, &spr_noPreferenceOption, &spr_makerMark };
}

std::vector<const rt::FontAsset*> fonts()
{
    return { &font_VerdanaTwelve, &font_BabyBumpTwentyFour };
}

}
