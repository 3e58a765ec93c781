#include "batch/OptionWords.h"

#include "prototype/ElementTables.h"

namespace qelmor {

WordTable TableWords() {
  static const auto words = [] {
    std::array<WordPair, kElementTables.size()> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      pairs[i] = {kElementTables[i].BatchWord, kElementTables[i].Name};
    }
    return pairs;
  }();
  return words;
}

std::string Words(WordTable table) {
  std::string words;
  for (const auto& [word, code] : table) {
    if (!words.empty()) words += "|";
    words += word;
  }
  return words;
}

std::optional<std::string> Lookup(WordTable table, std::string_view word) {
  for (const auto& [listed, code] : table) {
    if (listed == word) return std::string(code);
  }
  return std::nullopt;
}

std::string WordOf(WordTable table, std::string_view code) {
  for (const auto& [word, listed] : table) {
    if (listed == code) return std::string(word);
  }
  return std::string(code);
}

std::string Alternatives(const std::vector<std::string>& words, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " " + std::string(last) + " " : ", ";
    text += words[i];
  }
  return text;
}

std::optional<std::array<bool, 4>> ParseTraces(std::string_view list) {
  std::array<bool, 4> traces{false, false, false, false};
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view word = list.substr(0, comma);
    bool known = false;
    for (int trace = S11; trace <= S22; ++trace) {
      if (word == kTraceWords[trace]) traces[trace] = known = true;
    }
    if (!known) return std::nullopt;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
    if (list.empty()) return std::nullopt;
  }
  return traces;
}

std::string PlotFormatsWhere(bool (*draws)(PlotView), bool accepted) {
  std::vector<std::string> words;
  for (const PlotFormatChoice& choice : kPlotFormats) {
    if (draws(choice.View) == accepted) words.emplace_back(choice.Word);
  }
  return Alternatives(words, "or");
}

}  // namespace qelmor
