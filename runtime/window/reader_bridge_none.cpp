// Where the desktop has no ATK (Windows): no screen reader is told anything
// through it, and the window waits for its events alone.
#include "reader_bridge.h"

namespace rt {

struct ReaderBridge::Impl { };

ReaderBridge::ReaderBridge(std::unique_ptr<Impl> impl)
    : m(std::move(impl))
{
}

ReaderBridge::~ReaderBridge() = default;

std::unique_ptr<ReaderBridge> ReaderBridge::watch(Options)
{
    return nullptr;
}

bool ReaderBridge::on() const { return false; }
void ReaderBridge::describe(const std::vector<ReaderNode>&) { }
void ReaderBridge::announce(std::string_view) { }
void ReaderBridge::window_active(bool) { }
std::optional<InputEvent> ReaderBridge::take() { return std::nullopt; }
void ReaderBridge::wait(int) { }

}
