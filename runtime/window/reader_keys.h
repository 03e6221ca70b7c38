#pragma once

#include "reader_bridge.h"

#include <functional>

namespace rt {

// AtkUtil's key event listeners, which a toolkit hands every key press and
// release before its widgets see it (GTK does, from its key snooper): the
// AT-SPI bridge registers one, through which a screen reader hears the keys,
// stops its speech and takes its own commands. A key that a listener
// consumes is the reader's, and the program drops it.
//
// Installed on ATK's util class before the AT-SPI bridge starts. The bridge
// adds its listener when it begins to send a reader's events, as a reader
// first asks for them: `listening` is called then, inside GLib's dispatch.
void install_key_listeners(std::function<void()> listening);
// Whether a listener is there to hear keys.
bool key_listeners_there();
// Every listener hears the key; true if one of them consumed it.
bool hand_key_to_listeners(const ReaderKey&);

}
