#pragma once
// Where a command stands in a toolbar's table of entries (one entry per
// button, in the buttons' order).

#include <cstddef>
#include <stdexcept>

namespace mh {

template <class Table, class Command>
std::size_t placeOfCommand(const Table& table, Command command) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].command == command) return i;
  // Every command has its entry: a command without one is a fault of the table.
  throw std::logic_error("a toolbar command without its entry");
}

}  // namespace mh
