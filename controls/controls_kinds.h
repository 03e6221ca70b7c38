/*
 * Names the kinds of all the controls and declares the function that registers them. The buttons
 * and panels address elements by these constants when they create, move, focus or remove them, so
 * they need no pointers to one another. A constant by itself makes nothing: an option also needs a
 * row in GenderChoices or LetterChoices, from which it is registered and placed.
 */
#pragma once

#include "app/state.h"
#include "runtime/core/kind.h"
#include "runtime/core/kind_registry.h"

namespace corvella::controls {

namespace kinds {

// The main buttons have no table; register_kinds adds each of them by hand.
inline constexpr rt::Kind btn_gender { "btn_gender" };
inline constexpr rt::Kind btn_letter { "btn_letter" };
inline constexpr rt::Kind btn_generate { "btn_generate" };

// The gender panel's options.
inline constexpr rt::Kind btn_male { "btn_male" };
inline constexpr rt::Kind btn_female { "btn_female" };
inline constexpr rt::Kind btn_neutral { "btn_neutral" };

// The letter panel's options.
inline constexpr rt::Kind btn_A { "btn_A" };
inline constexpr rt::Kind btn_B { "btn_B" };
inline constexpr rt::Kind btn_C { "btn_C" };
inline constexpr rt::Kind btn_D { "btn_D" };
inline constexpr rt::Kind btn_E { "btn_E" };
inline constexpr rt::Kind btn_F { "btn_F" };
inline constexpr rt::Kind btn_G { "btn_G" };
inline constexpr rt::Kind btn_H { "btn_H" };
inline constexpr rt::Kind btn_I { "btn_I" };
inline constexpr rt::Kind btn_J { "btn_J" };
inline constexpr rt::Kind btn_K { "btn_K" };
inline constexpr rt::Kind btn_L { "btn_L" };
inline constexpr rt::Kind btn_M { "btn_M" };
inline constexpr rt::Kind btn_N { "btn_N" };
inline constexpr rt::Kind btn_O { "btn_O" };
inline constexpr rt::Kind btn_P { "btn_P" };
inline constexpr rt::Kind btn_Q { "btn_Q" };
inline constexpr rt::Kind btn_R { "btn_R" };
inline constexpr rt::Kind btn_S { "btn_S" };
inline constexpr rt::Kind btn_T { "btn_T" };
inline constexpr rt::Kind btn_U { "btn_U" };
inline constexpr rt::Kind btn_V { "btn_V" };
inline constexpr rt::Kind btn_W { "btn_W" };
inline constexpr rt::Kind btn_X { "btn_X" };
inline constexpr rt::Kind btn_Y { "btn_Y" };
inline constexpr rt::Kind btn_Z { "btn_Z" };
// Unlike the kinds above, its row in LetterChoices carries RandomLetterCodec, which also selects a
// different image and leaves it without a key.
inline constexpr rt::Kind btn_noPreference { "btn_noPreference" };

}

// Registers the three main buttons and the options of both panels, which
// read and write the choices of `state`.
void register_kinds(rt::KindRegistry&, app::State& state);

}
