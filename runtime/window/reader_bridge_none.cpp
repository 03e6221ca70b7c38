// Where the system has neither ATK nor MSAA: no screen reader is told anything
// through it, and the window waits for its events alone.
#include "reader_bridge.h"

namespace rt {

std::unique_ptr<ReaderBridge> ReaderBridge::watch(Options)
{
    return nullptr;
}

}
