#include "assets.h"

#include "embedded_assets.h"

namespace corvella::assets {

#define CORVELLA_EMBEDDED(symbol) corvella_corvella_assets_data_##symbol##_begin, corvella_corvella_assets_data_##symbol##_end

const rt::ImageAsset main_button_image { "main_button", CORVELLA_EMBEDDED(main_button), 6, { 0, 18 } };
const rt::ImageAsset gender_option_image { "gender_option", CORVELLA_EMBEDDED(gender_option), 2 };
const rt::ImageAsset letter_option_image { "letter_option", CORVELLA_EMBEDDED(letter_option), 2 };
const rt::ImageAsset no_preference_option_image { "no_preference_option", CORVELLA_EMBEDDED(no_preference_option), 2 };
const rt::ImageAsset maker_mark_image { "maker_mark", CORVELLA_EMBEDDED(maker_mark), 1 };
const rt::ImageAsset icon_image { "icon", CORVELLA_EMBEDDED(icon_256), 1 };

// DejaVu Sans (fonts-dejavu-core) stands behind font_VerdanaTwelve: a sans
// serif drawn for the screen, wide and open at small sizes as Verdana is.
// Comfortaa Bold (fonts-comfortaa), a rounded display face, stands behind
// font_BabyBumpTwentyFour. The title face is drawn large and looks the same
// without hinting.
const rt::FontAsset font_VerdanaTwelve { "font_VerdanaTwelve", CORVELLA_EMBEDDED(body_font), 12 };
const rt::FontAsset font_BabyBumpTwentyFour { "font_BabyBumpTwentyFour", CORVELLA_EMBEDDED(title_font), 24, rt::Hinting::Off };

#undef CORVELLA_EMBEDDED

std::vector<const rt::ImageAsset*> screen_images()
{
    return { &main_button_image, &gender_option_image, &letter_option_image, &no_preference_option_image, &maker_mark_image };
}

std::vector<const rt::FontAsset*> fonts()
{
    return { &font_VerdanaTwelve, &font_BabyBumpTwentyFour };
}

}
