#pragma once

#include "reader_libraries.h"

#include "runtime/core/reader.h"

#include <string>

namespace rt {

class ReaderTree;

// What one ATK object stands for: the application, the window's frame, the
// notice, or one described thing.
struct Held {
    enum class What {
        Application,
        Frame,
        Notice,
        Node,
        // Its tree let go of it while the AT-SPI bridge still held it.
        Gone,
    };
    What what = What::Node;
    ReaderTree* owner = nullptr;
    ReaderNode node;
    bool showing = true;
};

Held& held_of(gpointer object);

// A new object of what it stands for, under `parent` (none for the
// application); its reference is the caller's.
AtkObject* make_accessible(ReaderTree* owner, Held::What what, AtkRole role, const std::string& name, const std::string& description,
    AtkObject* parent);
// Where the object lies, as AtkComponent tells it.
AtkRectangle extents_of(AtkObject* object, AtkCoordType coords);
// Makes `application` what ATK gives as its root, the object the AT-SPI
// bridge puts on the bus.
void make_root(AtkObject* application);

}
