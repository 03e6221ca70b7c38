/* Not part of the program: the build makes it to say, through
 * dpkg-shlibdeps, which packages and versions the screen reader bridge's
 * libraries come from. It takes the address of every function that
 * reader_symbols.h lists, linked against each soname there. */
#include <atk-bridge.h>
#include <atk/atk.h>
#include <gio/gio.h>

#define READER_SYMBOL(id, name) (const void*)&name,
const void* const corvella_reader_needs[] = {
#include "reader_symbols.h"
};
