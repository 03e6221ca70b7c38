/*
 * Holds the steps from embedded text to the suggestion shown. load_name_lists() splits each
 * resource into its list, fill_grid() copies one slot of each list into the grid, and
 * current_suggestion() picks a cell by the state's two codecs. They must run in that order, since
 * each reads what the one before has filled.
 */
#include "name_lists.h"

#include "embedded_names.h"

#include <stdexcept>

namespace corvella::names {

std::string list_name(int row, int column)
{
    return std::string(row == 0 ? "Male" : "Female") + static_cast<char>('A' + column);
}

NameList& name_list(int row, int column)
{
    // Row 1, column 2 gives 1 * 26 + 2 = 28, the list FemaleC. at() checks only the final index,
    // so the column must itself be below 26.
    return NameLists.at(static_cast<std::size_t>(row * Letters + column));
}

void load_name_lists()
{
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < Letters; ++column) {
            std::string name = list_name(row, column);
            auto bytes = data::resource(name);
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            NameList& list = name_list(row, column);
            // Counts down from 199, so exactly 200 lines leave it at -1, which the check after the
            // loop relies on.
            int count = ListSlots - 1;
            while (!text.empty()) {
                auto end = text.find('\n');
                std::string_view line = text.substr(0, end);
                // A last line without a newline ends the loop too, and a newline at the very end
                // adds no empty name. A blank line in between does count as a name.
                text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
                // Checked before the write: a 201st line would otherwise be stored at index -1.
                if (count < 0)
                    throw std::logic_error("name list " + name + " holds more than 200 names");
                list[static_cast<std::size_t>(count)] = std::string(line);
                --count;
            }
            if (count != -1)
                throw std::logic_error("name list " + name + " holds fewer than 200 names");
        }
    }
}

// A slot outside 0 to 199 makes at() throw, a negative one too, as the cast turns it into a huge
// index.
void fill_grid(int slot)
{
    for (int column = 0; column < Letters; ++column)
        array[0][static_cast<std::size_t>(column)] = name_list(0, column).at(static_cast<std::size_t>(slot));
    for (int column = 0; column < Letters; ++column)
        array[1][static_cast<std::size_t>(column)] = name_list(1, column).at(static_cast<std::size_t>(slot));
}

const std::string& current_suggestion(const app::State& state)
{
    const int row = state.GenderCodec();
    const int column = state.LetterCodec();
    // Static, because a reference to it is returned and must outlive the call.
    static const std::string none;
    if (row < 0 || row > 1 || column < 0 || column >= Letters)
        return none;
    return array[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}
