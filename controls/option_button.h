#pragma once

#include "app/state.h"
#include "runtime/core/element.h"
#include "runtime/core/kind.h"

#include <string>
#include <string_view>

namespace corvella::controls {

// What the options of both panels share: two frames, normal and under the
// pointer, a black caption drawn over the image, the keyboard focus and a
// letter key that presses the option (0 for none).
class OptionButton : public rt::Element {
public:
    // Where it stands among its panel's options, and the button that opens
    // the panel.
    struct InPanel {
        app::Panel panel;
        rt::Kind opener;
        int index;
    };

    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_draw(rt::Canvas&) const override;
    // Right after the button that opened the panel, row by row, wherever
    // the arrangement puts the options: where they stand beside that button,
    // some stand higher than it or beside the buttons after it.
    rt::Point reading_place() const override;

protected:
    // Says the option as one of its panel's group of choices, named by the
    // question, checked if it is the current choice.
    void describe_option(rt::Describer&, std::string_view question, const std::string& current) const;

    OptionButton(const rt::ImageAsset& image, std::string_view caption, char shortcut, InPanel in_panel);

private:
    std::string_view m_caption;
    InPanel m_in_panel;
};

}
