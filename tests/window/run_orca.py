"""Starts Orca as /usr/bin/orca does, with its debug output in a file.

/usr/bin/orca refuses to start while any other process called "orca" runs
under the same user, and tests run side by side, each in a desktop session
of its own (a session bus, an accessibility bus, an X server). This starts
the same Orca through its own modules, without that check and without
taking the name "orca", and writes its debug file a line at a time.

usage: run_orca.py DEBUG_FILE PREFERENCES_FOLDER
"""

import sys


def main():
    debug_file, preferences = sys.argv[1], sys.argv[2]
    from orca import debug
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    # Line by line, so that a test reads each line as soon as it is said.
    debug.debugFile = open(debug_file, "w", buffering=1)

    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(preferences, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
