#pragma once

#include "state.h"

#include "runtime/element.h"

#include <string_view>

namespace corvella {

// The maker's web page, opened by a press on the maker mark.
inline constexpr std::string_view MakerUrl = "https://kessomar.example/";

// Where the scene places the maker mark: the bottom right corner, clear of
// the credit line below it and of everything else.
inline constexpr rt::Point MakerMarkPosition { W - 56, H - 80 };

// The maker mark: shows its image and opens the maker's web page.
class obj_trademarkNav final : public rt::Element {
public:
    static constexpr std::string_view kind = "obj_trademarkNav";

    obj_trademarkNav();
    void on_press() override;
};

}
