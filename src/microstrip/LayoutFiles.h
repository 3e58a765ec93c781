// The layout as files for the board tools: DXF (closed polylines in mm on one layer), SVG (to
// scale, in mm) and a KiCad footprint (copper polygons on the front copper layer).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "microstrip/Layout.h"

namespace qelmor {

enum class LayoutFormat { Dxf, Svg, KicadFootprint };

// The format a file name's extension picks (.dxf, .svg, .kicad_mod, any case); nothing for
// another extension.
std::optional<LayoutFormat> LayoutFormatOfPath(std::string_view path);

std::string LayoutDxf(const Layout& layout);
std::string LayoutSvg(const Layout& layout);
// `name` is the footprint's name (letters, digits, '_', '-' and '.'; other characters become
// '_').
std::string LayoutKicadFootprint(const Layout& layout, std::string_view name);
std::string LayoutText(const Layout& layout, LayoutFormat format, std::string_view name);

}  // namespace qelmor
