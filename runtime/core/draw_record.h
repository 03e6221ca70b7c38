#pragma once

#include "draw_list.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rt {

// A frame's draw calls written out for another language, from the name and
// the fields that each call lists (draw_list.h), so that a new call or field
// is written out with no more code here or in the script that reads it.
//
// Every form says a call as the same object: its "call" (the call's name)
// and then its fields by name, in order. A colour is [r, g, b], a point
// [x, y], a rectangle [x, y, width, height], an alignment "left", "center"
// or "right", a picture or a face its name, a halo that is not there null.

// One object of JSON.
std::string draw_call_json(const DrawCall&);
// A text as a string of JSON.
std::string json_string(std::string_view text);

// Records of numbers, for the page's script: each call takes record_size()
// numbers, its kind (its index in DrawCall) and then its fields, a text or a
// name as its offset and length in bytes in strings(), an optional field as
// 1 or 0 and then its own fields. draw_record_script() reads them back.
class DrawRecords {
public:
    static int record_size();

    void clear();
    void add(const DrawCall&);
    std::size_t count() const { return m_numbers.size() / static_cast<std::size_t>(record_size()); }
    const std::vector<double>& numbers() const { return m_numbers; }
    const std::string& strings() const { return m_strings; }

private:
    std::vector<double> m_numbers;
    std::string m_strings;
};

// The page's script that reads a record back into the object: it defines
// `rtDrawRecord` with `size`, the numbers per record, and
// `read(numbers, at, string)`, where `at` is where the record starts and
// `string(offset, length)` gives a text of strings(). The build writes it
// into a file of its own.
std::string draw_record_script(std::string_view generated_by);

}
