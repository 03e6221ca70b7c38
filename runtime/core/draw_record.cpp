/*
 * Writes a draw call as JSON, as a fixed-size record of doubles, and as the script source that
 * reads such a record back. In each case a writer is passed to the call's fields() and picks a
 * branch by the field's type at compile time. slot_count(), RecordWriter and ScriptWriter must
 * agree on how many numbers each type takes and in what order, since nothing in a record marks
 * where a field starts. The texts of the records share one string, and a record holds only offsets
 * and lengths into it.
 */
#include "draw_record.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

namespace rt {

namespace {

// Pieces put together in place: GCC 12 takes a literal added to a temporary
// string for a copy that may overlap (-Wrestrict) when it inlines it.
template<typename... Piece>
void append(std::string& out, const Piece&... pieces)
{
    (out.append(std::string_view(pieces)), ...);
}

struct Ignore {
    template<typename Value>
    void operator()(std::string_view, const Value&) const
    {
    }
};

template<typename T>
concept Described = requires(const T& value) { value.fields(Ignore {}); };

template<typename T>
constexpr bool is_optional = false;
template<typename T>
constexpr bool is_optional<std::optional<T>> = true;

template<typename T>
constexpr bool is_named = std::is_same_v<T, const ImageAsset*> || std::is_same_v<T, const FontAsset*>;

// The order sets the numbers: Left is 0, Center 1, Right 2. align_code() writes the position here
// and draw_record_script() prints its table from the same array, so reordering it changes both
// together.
constexpr Align alignments[] { Align::Left, Align::Center, Align::Right };

std::string_view align_name(Align align)
{
    switch (align) {
    case Align::Left:
        return "left";
    case Align::Center:
        return "center";
    case Align::Right:
        return "right";
    }
    return "left";
}

int align_code(Align align)
{
    return static_cast<int>(std::find(std::begin(alignments), std::end(alignments), align) - std::begin(alignments));
}

template<typename Asset>
std::string_view name_of(const Asset* asset)
{
    // A null asset still fills its two slots, with length 0.
    return asset ? asset->name : std::string_view {};
}

// Each field's numbers in a record.
template<typename T>
int slot_count()
{
    if constexpr (std::is_same_v<T, Color>) {
        return 3;
    } else if constexpr (std::is_same_v<T, Point>) {
        return 2;
    } else if constexpr (std::is_same_v<T, Rect>) {
        return 4;
    } else if constexpr (std::is_same_v<T, std::string> || is_named<T>) {
        return 2;
    } else if constexpr (is_optional<T>) {
        // The flag, then room for the value whether or not it is there: an optional Halo takes 1 +
        // 4 = 5.
        return 1 + slot_count<typename T::value_type>();
    } else if constexpr (Described<T>) {
        int count = 0;
        // The default-made value serves only to list the field types; its contents are not read. A
        // Halo adds 3 for its colour and 1 for its width.
        T {}.fields([&](std::string_view, const auto& value) { count += slot_count<std::decay_t<decltype(value)>>(); });
        return count;
    } else {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, Align>, "a field of a kind draw_record.cpp does not write");
        return 1;
    }
}

template<std::size_t... Kind>
int largest_record(std::index_sequence<Kind...>)
{
    // One slot for the kind, then the fields of the longest call. A TextCall needs 2 + 2 + 3 + 1 +
    // 2 + 5 = 15, so a record is 16 numbers.
    return 1 + std::max({ slot_count<std::variant_alternative_t<Kind, DrawCall>>()... });
}

struct RecordWriter {
    // The next slot to write. The vector it points into must not grow while the writer is in use.
    double* at;
    std::string& strings;

    // The offset is the length of the strings before the append, so the numbers go first: with 3
    // bytes stored, a text of 5 bytes writes 3 and 5.
    void text(std::string_view part)
    {
        *at++ = static_cast<double>(strings.size());
        *at++ = static_cast<double>(part.size());
        strings.append(part);
    }

    template<typename T>
    void operator()(std::string_view, const T& value)
    {
        if constexpr (std::is_same_v<T, Color>) {
            *at++ = value.r;
            *at++ = value.g;
            *at++ = value.b;
        } else if constexpr (std::is_same_v<T, Point>) {
            *at++ = value.x;
            *at++ = value.y;
        } else if constexpr (std::is_same_v<T, Rect>) {
            *at++ = value.x;
            *at++ = value.y;
            *at++ = value.width;
            *at++ = value.height;
        } else if constexpr (std::is_same_v<T, std::string>) {
            text(value);
        } else if constexpr (is_named<T>) {
            text(name_of(value));
        } else if constexpr (is_optional<T>) {
            *at++ = value ? 1 : 0;
            if (value) {
                value->fields(*this);
            } else {
                // Steps over the absent value's slots, left at zero by add(), so that a field
                // listed after it would still land where the script looks.
                at += slot_count<typename T::value_type>();
            }
        } else if constexpr (Described<T>) {
            value.fields(*this);
        } else if constexpr (std::is_same_v<T, Align>) {
            *at++ = align_code(value);
        } else {
            *at++ = static_cast<double>(value);
        }
    }
};

}

std::string json_string(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, a byte of a multi-byte UTF-8 character is negative and would pass
        // for a control character below; as unsigned it goes out unchanged.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace {

std::string json_numbers(std::initializer_list<int> numbers)
{
    std::string out = "[";
    for (int number : numbers) {
        if (out.size() > 1)
            out += ',';
        out += std::to_string(number);
    }
    return out + "]";
}

struct JsonWriter {
    std::string& out;
    // Whether the next field needs no comma before it. A caller that has already written a member
    // starts this at false.
    bool first = true;

    template<typename T>
    void operator()(std::string_view name, const T& value)
    {
        out += first ? "" : ",";
        first = false;
        append(out, json_string(name), ":");
        value_of(value);
    }

    template<typename T>
    void value_of(const T& value)
    {
        if constexpr (std::is_same_v<T, Color>) {
            out += json_numbers({ value.r, value.g, value.b });
        } else if constexpr (std::is_same_v<T, Point>) {
            out += json_numbers({ value.x, value.y });
        } else if constexpr (std::is_same_v<T, Rect>) {
            out += json_numbers({ value.x, value.y, value.width, value.height });
        } else if constexpr (std::is_same_v<T, std::string>) {
            out += json_string(value);
        } else if constexpr (is_named<T>) {
            out += json_string(name_of(value));
        } else if constexpr (is_optional<T>) {
            if (value)
                value_of(*value);
            else
                out += "null";
        } else if constexpr (Described<T>) {
            out += "{";
            JsonWriter inner { out };
            value.fields(inner);
            out += "}";
        } else if constexpr (std::is_same_v<T, Align>) {
            out += json_string(align_name(value));
        } else if constexpr (std::is_same_v<T, float>) {
            // As the record carries it, so that both forms give one number.
            char number[32];
            // Seventeen significant digits carry a double through text unchanged: 1.5 stays 1.5,
            // and the float nearest 0.1 prints as 0.10000000149011612.
            std::snprintf(number, sizeof number, "%.17g", static_cast<double>(value));
            out += number;
        } else {
            out += std::to_string(value);
        }
    }
};

// Writes the script's expression for each field, reading the record `r`
// from `a` on.
struct ScriptWriter {
    std::string& out;
    // Slot 0 holds the kind, so the fields start at 1.
    int at = 1;
    bool first = true;

    std::string slot()
    {
        std::string slot = "r[a + ";
        append(slot, std::to_string(at++), "]");
        return slot;
    }

    template<typename T>
    void operator()(std::string_view name, const T&)
    {
        out += first ? "" : ", ";
        first = false;
        append(out, name, ": ");
        value_of<T>();
    }

    template<typename T>
    void value_of()
    {
        if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Point> || std::is_same_v<T, Rect>) {
            out += "[";
            for (int i = 0, count = slot_count<T>(); i < count; ++i) {
                if (i > 0)
                    out += ", ";
                out += slot();
            }
            out += "]";
        } else if constexpr (std::is_same_v<T, std::string> || is_named<T>) {
            // Taken in a statement of its own because the order in which function arguments are
            // evaluated is not fixed: the offset must claim its slot before the length does.
            std::string offset = slot();
            append(out, "string(", offset, ", ", slot(), ")");
        } else if constexpr (is_optional<T>) {
            // The flag's slot is claimed first, then the value's, whatever the flag will hold at
            // run time. For the halo of a TextCall the flag is slot 11 and the value fills 12 to
            // 15.
            append(out, slot(), " ? ");
            value_of<typename T::value_type>();
            out += " : null";
        } else if constexpr (Described<T>) {
            out += "{ ";
            ScriptWriter inner { out, at };
            T {}.fields(inner);
            // The inner writer counts on a copy, so its position is carried back; otherwise the
            // next field would read the nested slots again.
            at = inner.at;
            out += " }";
        } else if constexpr (std::is_same_v<T, Align>) {
            append(out, "rtDrawRecord.alignments[", slot(), "]");
        } else {
            out += slot();
        }
    }
};

// Writes one case per alternative in the order of DrawCall, so the case number equals the index
// that add() stores. A FillCall gives: case 0: return { call: 'fill', colour: [r[a + 1], r[a + 2],
// r[a + 3]] };
template<std::size_t... Kind>
void script_kinds(std::string& out, std::index_sequence<Kind...>)
{
    auto one = [&]<typename Call>(std::size_t kind, const Call& call) {
        append(out, "    case ", std::to_string(kind), ": return { call: '", Call::name, "'");
        ScriptWriter fields { out };
        fields.first = false;
        call.fields(fields);
        out += " };\n";
    };
    (one(Kind, std::variant_alternative_t<Kind, DrawCall> {}), ...);
}

}

int DrawRecords::record_size()
{
    static const int size = largest_record(std::make_index_sequence<std::variant_size_v<DrawCall>>());
    return size;
}

void DrawRecords::clear()
{
    // Both are emptied together, as the offsets in the numbers refer to the strings.
    m_numbers.clear();
    m_strings.clear();
}

void DrawRecords::add(const DrawCall& call)
{
    const std::size_t start = m_numbers.size();
    // Zeros fill the slots that a shorter call leaves: a FillCall writes 4 of the 16.
    m_numbers.resize(start + static_cast<std::size_t>(record_size()), 0.0);
    // The pointer is taken only after the resize, which may have moved the storage.
    RecordWriter writer { m_numbers.data() + start, m_strings };
    *writer.at++ = static_cast<double>(call.index());
    std::visit([&](const auto& each) { each.fields(writer); }, call);
}

std::string draw_call_json(const DrawCall& call)
{
    std::string out = "{";
    std::visit(
        [&](const auto& each) {
            append(out, "\"call\":", json_string(std::decay_t<decltype(each)>::name));
            JsonWriter writer { out, false };
            each.fields(writer);
        },
        call);
    return out + "}";
}

std::string draw_record_script(std::string_view generated_by)
{
    std::string out;
    append(out, "// Generated by ", generated_by,
        " from the draw calls' fields\n"
          "// in runtime/core/draw_list.h, as runtime/core/draw_record.cpp writes\n"
          "// them: change those, not this.\n"
          "//\n"
          "// Reads the call of a record that the page's backend wrote back into the\n"
          "// object that draw_record.h describes: `r` holds the records, the one\n"
          "// read starts at `a`, `string(offset, length)` gives a text.\n"
          "var rtDrawRecord = {\n"
          "  size: ",
        std::to_string(DrawRecords::record_size()), ",\n  alignments: [");
    for (Align align : alignments) {
        if (align != alignments[0])
            out += ", ";
        append(out, "'", align_name(align), "'");
    }
    out += "],\n  read: function (r, a, string) {\n    switch (r[a]) {\n";
    script_kinds(out, std::make_index_sequence<std::variant_size_v<DrawCall>>());
    // A kind with no case falls out of the switch and reads as null.
    out += "    }\n    return null;\n  },\n};\n";
    return out;
}

}
