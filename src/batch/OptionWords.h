// The words qelmor-batch's options take, each with the code a window's button, list or box
// gets for it, and the small grammar of word lists.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/BatchOptions.h"
#include "lumped/TopCDesigner.h"
#include "model/DesignState.h"
#include "model/FrequencyWords.h"
#include "model/NetlistFormats.h"
#include "model/SweepData.h"
#include "model/Transformations.h"

namespace qelmor {

// An option's word and the code it stands for.
using WordPair = std::pair<std::string_view, std::string_view>;
using WordTable = std::span<const WordPair>;

// The design window's responses, then the approximations only a design from a mask has (their
// codes are the approximations' names).
inline constexpr WordPair kResponses[] = {{"butterworth", kButterworthResponse},
                                          {"chebyshev", kChebyshevResponse},
                                          {"user", kUserDefinedResponse},
                                          {"elliptic", "Elliptic"},
                                          {"inverse-chebyshev", "Inverse Chebyshev"},
                                          {"bessel", "Bessel"},
                                          {"legendre", "Legendre"}};
// The --transform words and codes of the design window's transformations.
inline constexpr auto kTransformationWords = [] {
  std::array<WordPair, kTransformations.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kTransformations[i].BatchWord, kTransformations[i].Code};
  }
  return words;
}();
// "ngspice" designs as "PSPICE" and writes the ngspice deck of the design.
inline constexpr std::string_view kNgspiceWord = "ngspice";
inline constexpr auto kFormats = [] {
  std::array<WordPair, kNetlistFormats.size() + 1> words{};
  for (std::size_t i = 0; i < kNetlistFormats.size(); ++i) {
    words[i] = {kNetlistFormats[i].BatchWord, kNetlistFormats[i].Code};
  }
  words.back() = {kNgspiceWord, kNgspiceWord};
  return words;
}();
inline constexpr WordPair kLeadingElements[] = {{"series", "1"}, {"shunt", "2"}};
inline constexpr WordPair kNormalizations[] = {{"ripple", "ripple"}, {"3db", "3db"}};
// The ladder forms of a design from a mask: the element next to the source.
inline constexpr WordPair kLadderForms[] = {{"series", "series"}, {"shunt", "shunt"}};
// What the sweep written is: the ideal lines, or the microstrip copper that realizes them.
inline constexpr WordPair kRealizations[] = {{"ideal", "ideal"}, {"microstrip", "microstrip"}};
// The frequency unit words, each its own code.
inline constexpr auto kUnits = [] {
  std::array<WordPair, kFrequencyUnitWords.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kFrequencyUnitWords[i], kFrequencyUnitWords[i]};
  }
  return words;
}();
// The --points words: the analyzer's point options.
inline constexpr auto kPointsWords = [] {
  std::array<WordPair, kSweepPointsOptions.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kSweepPointsOptions[i].Points, kSweepPointsOptions[i].Points};
  }
  return words;
}();
// The --table words and the list names of the built-in element tables.
WordTable TableWords();
// The --ls-unit words and the InductanceCombo entries they choose.
inline constexpr auto kInductanceWords = [] {
  std::array<WordPair, kInductanceChoices.size()> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kInductanceChoices[i].substr(kInductanceChoices[i].rfind(' ') + 1),
                kInductanceChoices[i]};
  }
  return words;
}();
// The --plot-format words: the main plot's formats, each as SelectPlotFormat takes it, then the
// other views, each with what it shows for --help.
struct PlotFormatChoice {
  std::string_view Word;
  PlotView View;
  std::string_view Format;  // the main plot's format; empty for a view
  std::string_view Shows;   // what a view shows, for --help
};
inline constexpr PlotFormatChoice kPlotFormats[] = {
    {"mag", PlotView::Main, "MAG", ""},
    {"db", PlotView::Main, "dB", ""},
    {"ang", PlotView::Main, "ANG", ""},
    {"delay", PlotView::GroupDelay, "", "the group delay of S21, and of S12 when ticked"},
    {"smith", PlotView::SmithChart, "", "the Smith chart of S11 and S22, those ticked"}};
inline constexpr auto kPlotFormatWords = [] {
  std::array<WordPair, std::size(kPlotFormats)> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = {kPlotFormats[i].Word, kPlotFormats[i].Word};
  }
  return words;
}();
inline constexpr std::string_view kTraceWords[4] = {"s11", "s21", "s12", "s22"};

// The table's words as --help lists them, "a|b|c".
std::string Words(WordTable table);

// The code of a listed word, or nothing.
std::optional<std::string> Lookup(WordTable table, std::string_view word);

// The word of a listed code; the code itself when none lists it.
std::string WordOf(WordTable table, std::string_view code);

// "a", "a or b", "a, b or c".
std::string Alternatives(const std::vector<std::string>& words, std::string_view last);

// "s11,s21" ticks S11 and S21 and unticks the others; an empty list unticks all. Nothing for a
// word that is not a trace's or an empty word in the list.
std::optional<std::array<bool, 4>> ParseTraces(std::string_view list);

// The --plot-format words whose pictures `draws` accepts, or refuses, as "mag, db or ang".
std::string PlotFormatsWhere(bool (*draws)(PlotView), bool accepted);

}  // namespace qelmor
