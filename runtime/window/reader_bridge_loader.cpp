// Loads the screen reader bridge (reader_bridge.cpp), which the program
// carries inside as a module of its own, from memory: only when it starts
// watching for a reader, so that a start pays nothing for ATK and GIO.
#include "reader_bridge.h"

#include "embedded_reader_bridge.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace rt {

namespace {

bool session_bus_there()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    // Where a desktop session keeps its bus; without it GLib would try to
    // start one of its own.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime && stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

using Watch = ReaderBridge* (*)(const ReaderBridge::Options*);

// The module's entry point, loaded once; null if it cannot be.
Watch load_module()
{
    static Watch watch = [] () -> Watch {
        auto bytes = embedded::resource("reader_bridge");
        int fd = memfd_create("reader_bridge", MFD_CLOEXEC);
        if (fd < 0 || bytes.empty())
            return nullptr;
        std::size_t written = 0;
        while (written < bytes.size()) {
            ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0) {
                close(fd);
                return nullptr;
            }
            written += static_cast<std::size_t>(n);
        }
        // Never unloaded: the types it registers with GLib outlive it.
        void* module = dlopen(("/proc/self/fd/" + std::to_string(fd)).c_str(), RTLD_NOW | RTLD_LOCAL);
        close(fd);
        if (!module) {
            // The libraries it needs are missing; the window works on without.
            std::fprintf(stderr, "screen reader bridge not loaded: %s\n", dlerror());
            return nullptr;
        }
        return reinterpret_cast<Watch>(dlsym(module, "rt_reader_bridge_watch"));
    }();
    return watch;
}

}

std::unique_ptr<ReaderBridge> ReaderBridge::watch(Options options)
{
    if (!session_bus_there())
        return nullptr;
    Watch watch = load_module();
    return watch ? std::unique_ptr<ReaderBridge>(watch(&options)) : nullptr;
}

}
