#pragma once

#include "app/state.h"

#include <array>
#include <string>
#include <string_view>

// The 52 name lists and the grid of current suggestions, global for the
// whole run. The lists are filled once, at program start; the grid is filled
// from them at every scene start.
namespace corvella::names {

inline constexpr int ListSlots = 200;
inline constexpr int Letters = 26;

using NameList = std::array<std::string, ListSlots>;

// MaleA to MaleZ, then FemaleA to FemaleZ.
inline std::array<NameList, 2 * Letters> NameLists;

// The suggestion grid: row 0 male names, row 1 female names; column c is the
// letter c places after A. Read through GenderCodec and LetterCodec.
inline std::array<std::array<std::string, Letters>, 2> array;

// "MaleA" for row 0, column 0; "FemaleZ" for row 1, column 25.
std::string list_name(int row, int column);
NameList& name_list(int row, int column);

// Fills every list from the data built into the program. The first name
// that the data gives for a list lands in slot 199, the last in slot 0.
// Throws std::logic_error if a list does not hold exactly 200 names.
void load_name_lists();

// Fills both rows of the grid from slot `slot` of every list.
void fill_grid(int slot);

// The current suggestion: the grid's cell for the choices of `state`, or an
// empty text if the codecs lie outside the grid.
const std::string& current_suggestion(const app::State& state);

}
