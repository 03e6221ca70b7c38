#pragma once

#include "runtime/core/element.h"

#include <string_view>

namespace corvella::app {

// The maker's web page, opened by a press on the maker mark.
inline constexpr std::string_view MakerUrl = "https://kessomar.example/";

// The maker mark: shows its image and opens the maker's web page.
class obj_trademarkNav final : public rt::Element {
public:
    obj_trademarkNav();
    void on_press() override;
    void on_describe(rt::Describer&) const override;
};

}
