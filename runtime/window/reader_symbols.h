// The screen reader bridge's libraries and each function it calls in them,
// once each. reader_libraries.h turns the list into function pointers, named
// dl_ and the function's name, that reader_libraries.cpp fills by dlopen and
// dlsym; the package's Depends line comes from the same list
// (packaging/reader_depends.cmake). A function the bridge comes to need is one
// line here.
//
// READER_LIBRARY(id, soname, stage): a library, opened by its soname at
// `stage` of ReaderLibraries.
// READER_SYMBOL(id, name): a function of library `id`, as its headers
// declare it.
//
// Only functions: a GLib or ATK macro that expands to a call (G_OBJECT,
// ATK_TYPE_OBJECT, g_signal_connect, G_DEFINE_TYPE) would name the library's
// own symbol, which the program is not linked against, and fails to link.

#ifndef READER_LIBRARY
#define READER_LIBRARY(id, soname, stage)
#endif
#ifndef READER_SYMBOL
#define READER_SYMBOL(id, name)
#endif

READER_LIBRARY(glib, "libglib-2.0.so.0", Bus)
READER_SYMBOL(glib, g_error_free)
READER_SYMBOL(glib, g_error_matches)
READER_SYMBOL(glib, g_main_context_acquire)
READER_SYMBOL(glib, g_main_context_check)
READER_SYMBOL(glib, g_main_context_default)
READER_SYMBOL(glib, g_main_context_dispatch)
READER_SYMBOL(glib, g_main_context_new)
READER_SYMBOL(glib, g_main_context_pop_thread_default)
READER_SYMBOL(glib, g_main_context_prepare)
READER_SYMBOL(glib, g_main_context_push_thread_default)
READER_SYMBOL(glib, g_main_context_query)
READER_SYMBOL(glib, g_main_context_release)
READER_SYMBOL(glib, g_main_context_unref)
READER_SYMBOL(glib, g_source_remove)
READER_SYMBOL(glib, g_timeout_add)
READER_SYMBOL(glib, g_variant_get)
READER_SYMBOL(glib, g_variant_get_boolean)
READER_SYMBOL(glib, g_variant_is_of_type)
READER_SYMBOL(glib, g_variant_iter_free)
READER_SYMBOL(glib, g_variant_iter_loop)
READER_SYMBOL(glib, g_variant_unref)

READER_LIBRARY(gobject, "libgobject-2.0.so.0", Bus)
READER_SYMBOL(gobject, g_object_new)
READER_SYMBOL(gobject, g_object_ref)
READER_SYMBOL(gobject, g_object_unref)
READER_SYMBOL(gobject, g_signal_connect_data)
READER_SYMBOL(gobject, g_signal_emit_by_name)
READER_SYMBOL(gobject, g_type_add_interface_static)
READER_SYMBOL(gobject, g_type_class_peek)
READER_SYMBOL(gobject, g_type_class_ref)
READER_SYMBOL(gobject, g_type_register_static)

READER_LIBRARY(gio, "libgio-2.0.so.0", Bus)
READER_SYMBOL(gio, g_cancellable_cancel)
READER_SYMBOL(gio, g_cancellable_new)
READER_SYMBOL(gio, g_dbus_connection_call)
READER_SYMBOL(gio, g_dbus_connection_call_finish)
READER_SYMBOL(gio, g_dbus_connection_close)
READER_SYMBOL(gio, g_dbus_connection_new_for_address)
READER_SYMBOL(gio, g_dbus_connection_new_for_address_finish)
READER_SYMBOL(gio, g_dbus_connection_set_exit_on_close)
READER_SYMBOL(gio, g_dbus_connection_signal_subscribe)
READER_SYMBOL(gio, g_dbus_connection_signal_unsubscribe)
READER_SYMBOL(gio, g_dbus_proxy_get_cached_property)
READER_SYMBOL(gio, g_dbus_proxy_get_connection)
READER_SYMBOL(gio, g_dbus_proxy_new_for_bus)
READER_SYMBOL(gio, g_dbus_proxy_new_for_bus_finish)
READER_SYMBOL(gio, g_io_error_quark)

READER_LIBRARY(atk, "libatk-1.0.so.0", Bridge)
READER_SYMBOL(atk, atk_action_get_type)
READER_SYMBOL(atk, atk_component_get_type)
READER_SYMBOL(atk, atk_object_add_relationship)
READER_SYMBOL(atk, atk_object_get_type)
READER_SYMBOL(atk, atk_object_initialize)
READER_SYMBOL(atk, atk_object_notify_state_change)
READER_SYMBOL(atk, atk_object_set_description)
READER_SYMBOL(atk, atk_object_set_name)
READER_SYMBOL(atk, atk_object_set_parent)
READER_SYMBOL(atk, atk_object_set_role)
READER_SYMBOL(atk, atk_state_set_add_state)
READER_SYMBOL(atk, atk_state_set_add_states)
READER_SYMBOL(atk, atk_state_set_new)
READER_SYMBOL(atk, atk_util_get_type)
READER_SYMBOL(atk, atk_window_get_type)

READER_LIBRARY(atk_bridge, "libatk-bridge-2.0.so.0", Bridge)
READER_SYMBOL(atk_bridge, atk_bridge_adaptor_cleanup)
READER_SYMBOL(atk_bridge, atk_bridge_adaptor_init)

#undef READER_LIBRARY
#undef READER_SYMBOL
