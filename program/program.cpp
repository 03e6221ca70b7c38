#include "program.h"

#include "app/app_kinds.h"
#include "app/layout.h"
#include "app/look.h"
#include "controls/controls_kinds.h"
#include "controls/gender_panel.h"
#include "controls/letter_panel.h"
#include "names/names_kinds.h"
#include "runtime/core/random.h"

namespace corvella {

rt::KindRegistry Program::make_kinds(app::State& state)
{
    rt::KindRegistry registry;
    app::register_kinds(registry, state,
        { .gender_button = kinds::btn_gender,
            .letter_button = kinds::btn_letter,
            .generate_button = kinds::btn_generate,
            .name_store = kinds::arrayNames });
    names::register_kinds(registry, state, kinds::btn_generate);
    controls::register_kinds(registry, state);
    return registry;
}

Program::Program(rt::Backend backend)
    : m_screen(backend.screen)
    , m_kinds(make_kinds(m_state))
    , m_scene(m_kinds, backend.system, { { kinds::obj_control, app::layout::Origin }, { kinds::obj_trademarkNav, app::layout::Origin } })
    , m_loop(m_scene, backend.input, backend.canvas)
{
    // Before anything is created, so that everything is made in its place.
    const rt::ScreenMetrics screen = m_screen.metrics();
    const app::layout::Arrangement& arrangement = app::layout::choose(screen);
    app::layout::use(arrangement);
    m_scene.set_start_place(kinds::obj_trademarkNav, arrangement.maker_mark);
    m_screen.set_scene(arrangement.scene, app::layout::least_scale(arrangement, screen));
    m_loop.on_resize([this] { fit_window(); });

    // Seeded before the controller is first created, so the starting letter
    // is already drawn from a clock-seeded generator.
    rt::Random::program().seed_from_clock();
    m_scene.set_focus_ring(app::look::FocusRing);
    m_scene.start();
}

void Program::fit_window()
{
    namespace layout = app::layout;
    const rt::ScreenMetrics screen = m_screen.metrics();
    const layout::Arrangement& from = layout::current();
    const layout::Arrangement& to = layout::choose(screen);
    // The same arrangement may want another height on a page that scrolls.
    m_screen.set_scene(to.scene, layout::least_scale(to, screen));
    if (&to == &from)
        return;
    // The buttons stand in the same one of the three layouts as before.
    const layout::ButtonLayout& buttons = layout::buttons_for(to, m_state.open_panel());

    layout::use(to);
    m_scene.move_all(kinds::btn_gender, to.gender_button);
    m_scene.move_all(kinds::btn_letter, buttons.letter);
    m_scene.move_all(kinds::btn_generate, buttons.generate);
    controls::place_gender_options(m_scene, to.gender_button);
    controls::place_letter_options(m_scene, buttons.letter);
    // Made by a Generate press, which first puts the buttons in the closed
    // layout; it does not follow them.
    m_scene.move_all(kinds::obj_name, { to.closed.generate.x, to.closed.generate.y + to.suggestion_offset });
    m_scene.move_all(kinds::obj_trademarkNav, to.maker_mark);
    m_scene.set_start_place(kinds::obj_trademarkNav, to.maker_mark);
}

}
