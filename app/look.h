#pragma once

#include "runtime/core/canvas.h"
#include "runtime/core/scene.h"

// How the white texts and the keyboard focus are drawn, on whichever of the
// three light backgrounds.
namespace corvella::app::look {

// White alone reaches 2.7:1 at best on the backgrounds, 1.4:1 on light
// green; a dark outline all round each glyph puts the glyphs' white next to
// a dark ink everywhere. It reaches far enough that the pixels touching a
// glyph are wholly covered by it, also where the text is scaled up.
inline constexpr rt::Color HaloInk { 16, 24, 40 };
inline constexpr rt::Halo BodyHalo { HaloInk, 1.5f };
inline constexpr rt::Halo TitleHalo { HaloInk, 2.0f };

// Black, 2 pixels wide, on the outermost pixels of the element's hit area:
// there it has the background on one side and the element's light fill on
// the other, against both of which black stands out, on every background.
// Outside the area it would touch the halo of the questions' descenders
// above the gender and letter buttons, and against a hovered option's dark
// border it would not stand out; inside, it covers that border.
inline constexpr rt::FocusRing FocusRing { rt::Black, 2, 0 };
// The options' pictures leave their 4 pixels below clear, and a letter's its
// 4 on the right too: a margin between options that a press still reaches,
// so that every option is 32 pixels at least each way. Their ring goes
// round what is drawn.
inline constexpr rt::Edges OptionRingOutset { 0, 0, 0, -4 };
inline constexpr rt::Edges LetterRingOutset { 0, 0, -4, -4 };
// The maker mark is dark to its edges, where black would not stand out: its
// ring stands clear of it, with a band of the background between the two.
inline constexpr int MakerMarkRingOutset = 4;
// A line of text takes the focus in the box its characters advance through,
// which the glyphs' halo and the face's kerning may cross: its ring stands
// clear of them.
inline constexpr int TextRingOutset = 4;

}
