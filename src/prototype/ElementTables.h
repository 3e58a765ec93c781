// The built-in normalized low-pass element tables the user-defined window offers when the
// terminations are equal: Bessel, Gaussian and the two transitional Gaussian tables.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace qelmor {

// The orders the tables hold rows for.
inline constexpr int kTableLowestOrder = 2;
inline constexpr int kTableHighestOrder = 10;

struct ElementTable {
  std::string_view Name;       // the text of the window's list entry, "Gaussian to 6dB"
  std::string_view BatchWord;  // qelmor-batch --table, "gaussian-6db"
  // Row N - kTableLowestOrder holds g1..gN in its first N entries.
  std::array<std::array<double, kTableHighestOrder>, kTableHighestOrder - kTableLowestOrder + 1>
      Rows;
};

// In the order of the window's list, after "Enter From Table".
extern const std::array<ElementTable, 4> kElementTables;

// The table of a list text or batch word, compared exactly; nullptr for another text.
const ElementTable* FindElementTable(std::string_view nameOrBatchWord);

// Whether the tables hold a row for this order.
bool TableHoldsOrder(int order);

// g1..gN of the table's row for order N; the order must be one the tables hold.
std::span<const double> TableRow(const ElementTable& table, int order);

}  // namespace qelmor
