#include "parts/ESeries.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace qelmor {

namespace {

// The decades as the standard lists them: E6 to E24 keep their historical two-figure values,
// E48 to E96 are every fourth and every second value of E192.
constexpr std::array<double, 6> kE6{1.0, 1.5, 2.2, 3.3, 4.7, 6.8};
constexpr std::array<double, 12> kE12{1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
constexpr std::array<double, 24> kE24{1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                      3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
constexpr std::array<double, 192> kE192{
    1.00, 1.01, 1.02, 1.04, 1.05, 1.06, 1.07, 1.09, 1.10, 1.11, 1.13, 1.14, 1.15, 1.17, 1.18, 1.20,
    1.21, 1.23, 1.24, 1.26, 1.27, 1.29, 1.30, 1.32, 1.33, 1.35, 1.37, 1.38, 1.40, 1.42, 1.43, 1.45,
    1.47, 1.49, 1.50, 1.52, 1.54, 1.56, 1.58, 1.60, 1.62, 1.64, 1.65, 1.67, 1.69, 1.72, 1.74, 1.76,
    1.78, 1.80, 1.82, 1.84, 1.87, 1.89, 1.91, 1.93, 1.96, 1.98, 2.00, 2.03, 2.05, 2.08, 2.10, 2.13,
    2.15, 2.18, 2.21, 2.23, 2.26, 2.29, 2.32, 2.34, 2.37, 2.40, 2.43, 2.46, 2.49, 2.52, 2.55, 2.58,
    2.61, 2.64, 2.67, 2.71, 2.74, 2.77, 2.80, 2.84, 2.87, 2.91, 2.94, 2.98, 3.01, 3.05, 3.09, 3.12,
    3.16, 3.20, 3.24, 3.28, 3.32, 3.36, 3.40, 3.44, 3.48, 3.52, 3.57, 3.61, 3.65, 3.70, 3.74, 3.79,
    3.83, 3.88, 3.92, 3.97, 4.02, 4.07, 4.12, 4.17, 4.22, 4.27, 4.32, 4.37, 4.42, 4.48, 4.53, 4.59,
    4.64, 4.70, 4.75, 4.81, 4.87, 4.93, 4.99, 5.05, 5.11, 5.17, 5.23, 5.30, 5.36, 5.42, 5.49, 5.56,
    5.62, 5.69, 5.76, 5.83, 5.90, 5.97, 6.04, 6.12, 6.19, 6.26, 6.34, 6.42, 6.49, 6.57, 6.65, 6.73,
    6.81, 6.90, 6.98, 7.06, 7.15, 7.23, 7.32, 7.41, 7.50, 7.59, 7.68, 7.77, 7.87, 7.96, 8.06, 8.16,
    8.25, 8.35, 8.45, 8.56, 8.66, 8.76, 8.87, 8.98, 9.09, 9.20, 9.31, 9.42, 9.53, 9.65, 9.76, 9.88};

template <std::size_t Step>
constexpr std::array<double, 192 / Step> EveryOf192() {
  std::array<double, 192 / Step> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = kE192[i * Step];
  return values;
}
constexpr std::array<double, 96> kE96 = EveryOf192<2>();
constexpr std::array<double, 48> kE48 = EveryOf192<4>();

// 10^power, exact for the powers a double holds exactly (up to 10^22).
double PowerOfTen(int power) {
  double result = 1;
  for (int i = 0; i < power; ++i) result *= 10;
  return result;
}

// value x 10^power in one rounding where 10^|power| is exact (|power| up to 22), else in steps
// that neither overflow nor underflow on the way for the doubles' whole range.
double TimesPowerOfTen(double value, int power) {
  constexpr int kExact = 22;
  if (power > kExact) return TimesPowerOfTen(value * PowerOfTen(kExact), power - kExact);
  if (power < -kExact) return TimesPowerOfTen(value / PowerOfTen(kExact), power + kExact);
  return power >= 0 ? value * PowerOfTen(power) : value / PowerOfTen(-power);
}

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::span<const double> SeriesValues(ESeries series) {
  switch (series) {
    case ESeries::E6:
      return kE6;
    case ESeries::E12:
      return kE12;
    case ESeries::E24:
      return kE24;
    case ESeries::E48:
      return kE48;
    case ESeries::E96:
      return kE96;
    case ESeries::E192:
      return kE192;
  }
  return kE24;
}

std::string_view SeriesName(ESeries series) {
  switch (series) {
    case ESeries::E6:
      return "E6";
    case ESeries::E12:
      return "E12";
    case ESeries::E24:
      return "E24";
    case ESeries::E48:
      return "E48";
    case ESeries::E96:
      return "E96";
    case ESeries::E192:
      return "E192";
  }
  return "";
}

std::optional<ESeries> SeriesOfName(std::string_view name) {
  for (ESeries series : kEverySeries) {
    const std::string_view own = SeriesName(series);
    if (own.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < own.size(); ++i) same = same && UpperCase(name[i]) == own[i];
    if (same) return series;
  }
  return std::nullopt;
}

double RoundToSeries(double value, ESeries series) {
  if (!std::isfinite(value) || value <= 0) return value;
  const std::span<const double> values = SeriesValues(series);
  int decade = static_cast<int>(std::floor(std::log10(value)));
  double mantissa = TimesPowerOfTen(value, -decade);
  // log10 may land one decade off next to a power of ten.
  if (mantissa < 1) {
    --decade;
    mantissa *= 10;
  } else if (mantissa >= 10) {
    ++decade;
    mantissa /= 10;
  }
  // The neighbours below and above within the decade, the next decade's 1 above the last.
  std::size_t above = 0;
  while (above < values.size() && values[above] <= mantissa) ++above;
  const double lower = values[above - 1];
  const double upper = above < values.size() ? values[above] : 10.0;
  // Nearest on a logarithmic scale: below the geometric mean of the neighbours goes down.
  // A value is written as its hundredths x 10^(decade - 2): 470 in decade -9 gives the double
  // nearest 4.7E-9, not 4.7 x (the double nearest 1E-9).
  const bool down = mantissa * mantissa < lower * upper;
  const double result = TimesPowerOfTen(std::round((down ? lower : upper) * 100), decade - 2);
  // Next to the largest double the value above may not exist.
  return std::isfinite(result) ? result : TimesPowerOfTen(std::round(lower * 100), decade - 2);
}

}  // namespace qelmor
