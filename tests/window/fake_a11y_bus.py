"""A stand-in for at-spi-bus-launcher on the session bus, for the tests of
an accessibility bus that misbehaves.

    fake_a11y_bus.py hang|fail|give [ADDRESS]

It owns org.a11y.Bus and serves org.a11y.Status (IsEnabled false,
ScreenReaderEnabled true, settable, with PropertiesChanged) and
org.a11y.Bus.GetAddress, which never answers (hang), answers an error
(fail) or gives ADDRESS (give). It prints "ready" once it owns the name and
"GetAddress" for each call of it. Debian's python3 with python3-dbus runs it.
"""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

STATUS = "org.a11y.Status"
PROPERTIES = "org.freedesktop.DBus.Properties"


class Bus(dbus.service.Object):
    def __init__(self, connection, mode, address):
        super().__init__(connection, "/org/a11y/bus")
        self.mode = mode
        self.address = address
        self.flags = {"IsEnabled": False, "ScreenReaderEnabled": True}
        self.unanswered = []

    @dbus.service.method("org.a11y.Bus", out_signature="s", async_callbacks=("reply", "error"))
    def GetAddress(self, reply, error):
        print("GetAddress", flush=True)
        if self.mode == "fail":
            error(dbus.exceptions.DBusException("no bus here", name="org.a11y.Bus.Error.Failed"))
        elif self.mode == "give":
            reply(self.address)
        else:
            # Kept, so that the call stays open and is never answered.
            self.unanswered.append(reply)

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return dbus.Boolean(self.flags[str(name)])

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface != STATUS:
            return dbus.Dictionary({}, signature="sv")
        return dbus.Dictionary({k: dbus.Boolean(v) for k, v in self.flags.items()}, signature="sv")

    @dbus.service.method(PROPERTIES, in_signature="ssv")
    def Set(self, interface, name, value):
        self.flags[str(name)] = bool(value)
        self.PropertiesChanged(STATUS, {str(name): dbus.Boolean(bool(value))}, [])

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


def main():
    DBusGMainLoop(set_as_default=True)
    connection = dbus.SessionBus()
    bus = Bus(connection, sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "")
    name = dbus.service.BusName("org.a11y.Bus", connection, do_not_queue=True)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del bus, name


main()
