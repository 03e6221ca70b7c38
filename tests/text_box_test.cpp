// The boxes the program tells a screen reader its texts stand in, against
// the widths and heights that SDL_ttf, which draws the window's texts, gives
// the same lines in the same faces.
#include "assets/assets.h"
#include "assets/text_box.h"
#include "names/name_lists.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

class TextBoxes : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        corvella::names::load_name_lists();
    }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The font as the window opens it.
    static TTF_Font* open(const rt::FontAsset& asset)
    {
        TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(asset.bytes().data(), static_cast<int>(asset.bytes().size())), 1, asset.pixel_size);
        if (font && asset.hinting == rt::Hinting::Off)
            TTF_SetFontHinting(font, TTF_HINTING_NONE);
        return font;
    }

    // The box's width is the characters' advances, without the face's
    // kerning: within 3 % and 2 pixels of the drawn line's.
    static void expect_close(const rt::FontAsset& asset, TTF_Font* font, const std::string& text)
    {
        int width = 0;
        int height = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, text.c_str(), &width, &height), 0) << TTF_GetError();
        const rt::Rect box = corvella::assets::text_box(asset, text, rt::Align::Left, { 0, 0 });
        EXPECT_LE(std::abs(box.width - width), 2 + width * 3 / 100) << text << ": " << box.width << " against " << width;
        EXPECT_EQ(box.height, TTF_FontHeight(font)) << text;
    }
};

TEST_F(TextBoxes, FitTheLinesAsTheWindowDrawsThem)
{
    using corvella::assets::font_BabyBumpTwentyFour;
    using corvella::assets::font_VerdanaTwelve;
    TTF_Font* body = open(font_VerdanaTwelve);
    TTF_Font* title = open(font_BabyBumpTwentyFour);
    ASSERT_TRUE(body && title) << TTF_GetError();
    // The screen's fixed lines and captions, and Latin-1 beyond ASCII, which
    // is one character of two bytes.
    for (const char* text : { "Corvella", "What is the gender of the baby?", "Do you have a letter preference?", "Version: 1.0.0 Release",
             "A Kessomar Application", "Generate A New Name", "No Preference", "Undetermined", "W", "Ren\xC3\xA9" "e \xC3\x85sa" }) {
        expect_close(font_VerdanaTwelve, body, text);
        expect_close(font_BabyBumpTwentyFour, title, text);
    }
    // Every suggestion the lists can make.
    std::set<std::string> names;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < corvella::names::Letters; ++column)
            names.insert(corvella::names::name_list(row, column).begin(), corvella::names::name_list(row, column).end());
    }
    for (const std::string& name : names)
        expect_close(font_BabyBumpTwentyFour, title, "What about " + name + "?");
    TTF_CloseFont(body);
    TTF_CloseFont(title);
}

TEST_F(TextBoxes, StandWhereTheAlignmentPutsTheLine)
{
    using corvella::assets::font_VerdanaTwelve;
    using corvella::assets::text_box;
    const rt::Rect left = text_box(font_VerdanaTwelve, "Male", rt::Align::Left, { 100, 40 });
    EXPECT_EQ(left.x, 100);
    EXPECT_EQ(left.y, 40);
    EXPECT_EQ(text_box(font_VerdanaTwelve, "Male", rt::Align::Right, { 100, 40 }).x, 100 - left.width);
    EXPECT_EQ(text_box(font_VerdanaTwelve, "Male", rt::Align::Center, { 100, 40 }).x, 100 - left.width / 2);
    EXPECT_EQ(text_box(font_VerdanaTwelve, "", rt::Align::Left, { 100, 40 }).width, 0);
}

}
