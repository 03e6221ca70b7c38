#pragma once

#include <string_view>

// The names of the element kinds that more than one place creates, removes,
// moves or looks up. They stand here, below every layer that uses them; the
// options of the two panels are named in their panels' tables.
namespace corvella::app::kinds {

inline constexpr std::string_view obj_control = "obj_control";
inline constexpr std::string_view obj_trademarkNav = "obj_trademarkNav";
inline constexpr std::string_view arrayNames = "arrayNames";
inline constexpr std::string_view obj_name = "obj_name";
inline constexpr std::string_view btn_gender = "btn_gender";
inline constexpr std::string_view btn_letter = "btn_letter";
inline constexpr std::string_view btn_generate = "btn_generate";

}
