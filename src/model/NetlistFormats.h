// The table of netlist formats: the NetlistFormat word each stands for, the design window's
// option button, the saved file's extension and the batch tool's word.
#pragma once

#include <array>
#include <string_view>

namespace qelmor {

enum class NetlistFormatKind { Mmicad, Touchstone, Pspice };

struct NetlistFormatRow {
  NetlistFormatKind Kind;
  std::string_view Code;        // NetlistFormat
  std::string_view Caption;     // the option button's text
  std::string_view ButtonName;  // the option button's object name
  std::string_view Extension;   // of the saved circuit file
  std::string_view BatchWord;   // --format
};

inline constexpr std::array<NetlistFormatRow, 3> kNetlistFormats{{
    {NetlistFormatKind::Mmicad, "MMICAD", "MMICAD", "MMICADctrl", ".ckt", "mmicad"},
    {NetlistFormatKind::Touchstone, "TOUCHSTONE", "TOUCHTONE", "TouchtoneCtrl", ".ckt",
     "touchstone"},
    {NetlistFormatKind::Pspice, "PSPICE", "PSPICE", "PspiceCtrl", ".cir", "pspice"},
}};

inline constexpr std::string_view kMmicadFormat = kNetlistFormats[0].Code;
inline constexpr std::string_view kTouchstoneFormat = kNetlistFormats[1].Code;
inline constexpr std::string_view kPspiceFormat = kNetlistFormats[2].Code;

// The row of a NetlistFormat word, compared as a whole text; nothing for any other word.
constexpr const NetlistFormatRow* FindNetlistFormat(std::string_view code) {
  for (const NetlistFormatRow& row : kNetlistFormats) {
    if (row.Code == code) return &row;
  }
  return nullptr;
}

}  // namespace qelmor
