#include "prototype/ElementTables.h"

namespace qelmor {

// Rows N = 2 to 10, each g1..gN followed by zeros, as the published tables give them for a
// 1 ohm source and load and a 3 dB frequency of 1 rad/s.
constexpr std::array<ElementTable, 4> kElementTables{{
    {"Bessel",
     "bessel",
     {{
         {0.5755, 2.1478},
         {0.3374, 0.9705, 2.2034},
         {0.2334, 0.6725, 1.0815, 2.2404},
         {0.1743, 0.5072, 0.804, 1.111, 2.2582},
         {0.1365, 0.4002, 0.6392, 0.8538, 1.1126, 2.2645},
         {0.1106, 0.3259, 0.5249, 0.702, 0.869, 1.1052, 2.2659},
         {0.0919, 0.2719, 0.4409, 0.5936, 0.7303, 0.8695, 1.0956, 2.2656},
         {0.078, 0.2313, 0.377, 0.5108, 0.6306, 0.7407, 0.8639, 1.0863, 2.2649},
         {0.0672, 0.1998, 0.327, 0.4454, 0.5528, 0.6493, 0.742, 0.8561, 1.0781, 2.2641},
     }}},
    {"Gaussian",
     "gaussian",
     {{
         {0.4738, 2.185},
         {0.2624, 0.8167, 2.2262},
         {0.1771, 0.5302, 0.9321, 2.245},
         {0.1312, 0.3896, 0.6485, 0.9782, 2.2533},
         {0.1026, 0.3045, 0.5004, 0.705, 0.9982, 2.2568},
         {0.0833, 0.2473, 0.4055, 0.5606, 0.7333, 1.0073, 2.2583},
         {0.0695, 0.2065, 0.3388, 0.4658, 0.5942, 0.7479, 1.0116, 2.259},
         {0.0591, 0.1761, 0.2892, 0.3973, 0.5025, 0.6134, 0.7556, 1.0137, 2.2593},
         {0.0512, 0.1525, 0.2509, 0.3451, 0.4353, 0.525, 0.6244, 0.7597, 1.0147, 2.2594},
     }}},
    {"Gaussian to 6dB",
     "gaussian-6db",
     {{
         {0.4738, 2.185},
         {0.4042, 0.8955, 2.338},
         {0.4198, 0.7832, 1.1598, 2.147},
         {0.4544, 0.8457, 1.0924, 1.0774, 2.4138},
         {0.5041, 0.9032, 1.2159, 1.0433, 1.4212, 2.0917},
         {0.4918, 0.9232, 1.2146, 1.1224, 1.3154, 1.1407, 2.5039},
         {0.5031, 0.9699, 1.2319, 1.1324, 1.4262, 1.0449, 1.6, 1.9285},
         {0.4979, 0.9367, 1.2371, 1.1589, 1.3845, 1.167, 1.3983, 1.1422, 2.5277},
         {0.4682, 1.0839, 1.1516, 1.2991, 1.3293, 1.2748, 1.4216, 1.173, 1.504, 2.1225},
     }}},
    {"Gaussian to 12dB",
     "gaussian-12db",
     {{
         {0.4738, 2.185},
         {0.4152, 0.905, 2.3452},
         {0.3097, 0.6545, 1.0598, 2.1518},
         {0.2909, 0.5837, 0.8112, 0.966, 2.3745},
         {0.3164, 0.607, 0.7962, 0.788, 1.1448, 2.1154},
         {0.3207, 0.6267, 0.8091, 0.7753, 0.9241, 0.9649, 2.3829},
         {0.3449, 0.6565, 0.8686, 0.8028, 0.9701, 0.8182, 1.2503, 2.0612},
         // The Gaussian row; the original table repeated its g8 (1.0137) as g9, a wrong value
         // for the last element, which is the Gaussian row's 2.2593.
         {0.0591, 0.1761, 0.2892, 0.3973, 0.5025, 0.6134, 0.7556, 1.0137, 2.2593},
         // The Gaussian row.
         {0.0512, 0.1525, 0.2509, 0.3451, 0.4353, 0.525, 0.6244, 0.7597, 1.0147, 2.2594},
     }}},
}};

const ElementTable* FindElementTable(std::string_view nameOrBatchWord) {
  for (const ElementTable& table : kElementTables) {
    if (table.Name == nameOrBatchWord || table.BatchWord == nameOrBatchWord) return &table;
  }
  return nullptr;
}

bool TableHoldsOrder(int order) {
  return order >= kTableLowestOrder && order <= kTableHighestOrder;
}

std::span<const double> TableRow(const ElementTable& table, int order) {
  if (!TableHoldsOrder(order)) return {};
  return {table.Rows[order - kTableLowestOrder].data(), static_cast<std::size_t>(order)};
}

}  // namespace qelmor
