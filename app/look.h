#pragma once

#include "runtime/canvas.h"
#include "runtime/scene.h"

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

// Black, 2 pixels wide, with a pixel of the background between it and the
// element: it stands out from every background and button fill, and from the
// dark border of a hovered option, and fits between options 32 pixels apart.
inline constexpr rt::FocusRing FocusRing { rt::Black, 2, 1 };

}
