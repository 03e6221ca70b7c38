#include "reader_bridge.h"

#include "reader_bus.h"
#include "reader_keys.h"
#include "reader_libraries.h"
#include "reader_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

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

// The few descriptors GLib, GIO and the AT-SPI bridge open for themselves
// (wake-ups, the buses, a reader's own connection), with some to spare:
// where GLib cannot make a wake-up it aborts the program instead of failing.
constexpr int descriptors_needed = 24;

bool descriptors_free(int wanted)
{
    std::vector<int> opened;
    while (static_cast<int>(opened.size()) < wanted) {
        const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        opened.push_back(fd);
    }
    const bool enough = static_cast<int>(opened.size()) == wanted;
    for (int fd : opened)
        close(fd);
    return enough;
}

// How long the accessibility bus has to answer before the bridge starts:
// time enough for a loaded machine, short enough that a hung bus is known
// for one soon.
constexpr int reach_deadline_ms = 3000;
// How long a key waits for the registry to answer before it goes to the
// program alone: far above the answer's milliseconds on a loaded machine,
// well below the AT-SPI bridge's own half second.
constexpr int key_deadline_ms = 250;

class AtkBridge final : public ReaderBridge {
public:
    explicit AtkBridge(Options);
    ~AtkBridge() override;

    bool on() const override { return m_tree != nullptr; }
    void describe(const std::vector<ReaderNode>&) override;
    void announce(std::string_view line) override;
    void window_active(bool) override;
    bool key(const ReaderKey&, int fd, const std::function<bool()>& interrupted) override;
    std::optional<InputEvent> take() override;
    void wait(int fd) override;

private:
    void start(const std::string& address);
    // Said once: later failures are most likely the same one again.
    void not_started(const std::string& why);
    bool m_said_keys_alone = false;

    Options m_options;
    bool m_active = false;
    bool m_said_not_started = false;
    std::deque<InputEvent> m_requests;
    std::unique_ptr<ReaderTree> m_tree;
    ReaderBus m_bus;
    // The AT-SPI bridge has begun to send events, a reader having asked for
    // them; told to the tree outside GLib's dispatch.
    bool m_readers_listen = false;
};

AtkBridge::AtkBridge(Options options)
    : m_options(std::move(options))
    , m_bus({
          .reader_on = [this] {
              // Tried again only on a real change of the reader's state.
              if (!m_tree)
                  m_bus.reach(reach_deadline_ms);
          },
          .reached = [this](const std::string& address) { start(address); },
          .unreached = [this](const std::string& why) { not_started(why); },
      })
{
}

AtkBridge::~AtkBridge()
{
    // The AT-SPI bridge lets go of the objects before they go. It waits on
    // no bus for that: what it says as it leaves is sent without a reply.
    if (m_tree)
        dl_atk_bridge_adaptor_cleanup();
    m_tree.reset();
}

void AtkBridge::start(const std::string& address)
{
    if (m_tree)
        return;
    if (!descriptors_free(descriptors_needed)) {
        not_started("too few file descriptors are free");
        return;
    }
    if (!load_reader_libraries(ReaderLibraries::Bridge))
        return;
    // The address just reached: the AT-SPI bridge asks for it again itself
    // otherwise, on the session bus and waiting for the answer.
    setenv("AT_SPI_BUS_ADDRESS", address.c_str(), 1);
    auto tree = std::make_unique<ReaderTree>(m_options, m_active, m_requests);
    install_key_listeners([this] { m_readers_listen = true; });
    if (dl_atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        not_started("the AT-SPI bridge did not start");
        return;
    }
    m_tree = std::move(tree);
    // A pass, so that the first description comes at once.
    m_requests.push_back({ InputEvent::Type::Redraw });
}

void AtkBridge::not_started(const std::string& why)
{
    if (m_said_not_started)
        return;
    m_said_not_started = true;
    std::fprintf(stderr, "screen reader bridge not started: %s\n", why.c_str());
}

void AtkBridge::describe(const std::vector<ReaderNode>& described)
{
    if (m_tree)
        m_tree->describe(described);
}

void AtkBridge::announce(std::string_view line)
{
    if (!m_tree)
        return;
    std::string text(line);
    // For readers that do not listen for announcements: the notice.
    if (m_bus.announcements_heard())
        m_tree->announce(text);
    else
        m_tree->announce_as_notice(text);
}

void AtkBridge::window_active(bool active)
{
    m_active = active;
    if (m_tree)
        m_tree->set_active(active);
}

bool AtkBridge::key(const ReaderKey& key, int fd, const std::function<bool()>& interrupted)
{
    if (!m_tree || !key_listeners_there())
        return false;
    switch (m_bus.registry_answers(key_deadline_ms, fd, interrupted)) {
    case ReaderBus::Registry::Answers:
        return hand_key_to_listeners(key);
    case ReaderBus::Registry::Silent:
        if (!m_said_keys_alone) {
            m_said_keys_alone = true;
            std::fprintf(stderr, "screen reader bridge: the accessibility registry did not answer within %d ms; keys go to the program alone until it does\n",
                key_deadline_ms);
        }
        return false;
    case ReaderBus::Registry::Interrupted:
        return false;
    }
    return false;
}

std::optional<InputEvent> AtkBridge::take()
{
    if (m_readers_listen && m_tree) {
        m_readers_listen = false;
        m_tree->readers_listen();
    }
    return take_first(m_requests);
}

void AtkBridge::wait(int fd)
{
    wait_in(dl_g_main_context_default(), fd, -1);
}

}

std::unique_ptr<ReaderBridge> ReaderBridge::watch(Options options)
{
    if (!session_bus_there())
        return nullptr;
    if (!descriptors_free(descriptors_needed)) {
        std::fprintf(stderr, "screen reader bridge not started: too few file descriptors are free\n");
        return nullptr;
    }
    if (!load_reader_libraries(ReaderLibraries::Bus))
        return nullptr;
    return std::make_unique<AtkBridge>(std::move(options));
}

}
