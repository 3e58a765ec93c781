// The substrate as a user types it, in the realization window's boxes or the batch tool's
// --substrate option, and the laminates the window offers as presets.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/Realization.h"

namespace qelmor {

// The texts of the five quantities. A length may carry its unit ("1.6mm", "35um", "62mil",
// "0.0016m"); without one, the height is in mm and the thickness in um. Conductivity in S/m.
struct SubstrateEntries {
  std::string Permittivity = "4.4";
  std::string Height = "1.6";
  std::string Thickness = "35";
  std::string LossTangent = "0.02";
  std::string Conductivity = "5.8E+07";
  bool operator==(const SubstrateEntries&) const = default;
};

// The substrate the entries describe, or the message of the first entry that cannot be used
// (not a number, out of range: er 1 to 30, h 10 um to 50 mm, t 0 to h, tan delta 0 to 0.1,
// conductivity 1e5 to 1e9 S/m), which names the quantity.
struct SubstrateReading {
  std::optional<Substrate> Board;
  std::string Message;
};
SubstrateReading ReadSubstrate(const SubstrateEntries& entries);
// The entries that show a substrate (height in mm, thickness in um), for the window's boxes.
SubstrateEntries EntriesOf(const Substrate& board);

// The batch tool's form: comma-separated key=value pairs, keys er, h, t, tand, sigma, each at
// most once and in any order; missing keys keep the defaults of SubstrateEntries.
SubstrateReading ReadSubstrateOption(std::string_view text);

// The window's presets, from the laminates' published datasheet values.
struct SubstratePreset {
  std::string_view Name;
  Substrate Board;
};
extern const std::array<SubstratePreset, 5> kSubstratePresets;

}  // namespace qelmor
