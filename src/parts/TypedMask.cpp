/*
 * Turns seven typed boxes into the areas of a design mask, or into a message about the first box
 * that does not fit. The boxes are first read one by one against their own ranges, then checked
 * for missing partners, and then compared with each other. That order matters, since the
 * comparisons dereference values whose presence the earlier checks have established. Typed losses
 * are positive dB and change sign when they become |S21| limits.
 */
#include "parts/TypedMask.h"

#include <limits>

#include "parts/BoxReading.h"

namespace qelmor {
namespace {

constexpr const char* kPassFrom = "Pass band from";
constexpr const char* kPassTo = "Pass band to";
constexpr const char* kPassLoss = "Pass band most loss dB";
constexpr const char* kStopBelow = "Stop band below edge";
constexpr const char* kStopBelowDb = "Stop band below least dB";
constexpr const char* kStopAbove = "Stop band above edge";
constexpr const char* kStopAboveDb = "Stop band above least dB";

constexpr BoxRange kDbRange{0, true, 1000, true, false, "0 to 1000 dB"};

TypedMaskReading Refused(std::string problem) {
  return {std::nullopt, std::move(problem)};
}

std::string Missing(const char* caption, const char* band) {
  return BoxMessage(caption, "", std::string("empty: ") + band + " needs it");
}

}  // namespace

TypedMaskReading ReadTypedMask(const TypedMaskTexts& t) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Box {
    const char* Caption;
    const std::string* Text;
    NumberUnit Unit;
    BoxRange Range;
    BoxReading Reading;
  };
  // The order of this table is fixed by the indices 0 to 6 used below it; a box put in the middle
  // would shift the values that follow.
  Box boxes[] = {
      {kPassFrom, &t.PassFrom, NumberUnit::Hertz, FrequencyRange(true), {}},
      {kPassTo, &t.PassTo, NumberUnit::Hertz, FrequencyRange(), {}},
      {kPassLoss, &t.PassLossDb, NumberUnit::Decibel, kDbRange, {}},
      {kStopBelow, &t.StopBelowHertz, NumberUnit::Hertz, FrequencyRange(), {}},
      {kStopBelowDb, &t.StopBelowDb, NumberUnit::Decibel, kDbRange, {}},
      {kStopAbove, &t.StopAboveHertz, NumberUnit::Hertz, FrequencyRange(), {}},
      {kStopAboveDb, &t.StopAboveDb, NumberUnit::Decibel, kDbRange, {}},
  };
  for (Box& box : boxes) {
    box.Reading = ReadBox(box.Caption, *box.Text, box.Unit, box.Range);
    if (box.Reading.Problem) return Refused(*box.Reading.Problem);
  }
  const std::optional<double>& passFrom = boxes[0].Reading.Value;
  const std::optional<double>& passTo = boxes[1].Reading.Value;
  const std::optional<double>& passLoss = boxes[2].Reading.Value;
  const std::optional<double>& below = boxes[3].Reading.Value;
  const std::optional<double>& belowDb = boxes[4].Reading.Value;
  const std::optional<double>& above = boxes[5].Reading.Value;
  const std::optional<double>& aboveDb = boxes[6].Reading.Value;

  // One filled box is enough to ask for a pass band, but the loss is the one it cannot do without:
  // missing edges have the defaults 0 and infinity, a missing loss has none.
  const bool pass = passFrom || passTo || passLoss;
  if (pass && !passLoss) return Refused(Missing(kPassLoss, "the pass band"));
  if (below && !belowDb) return Refused(Missing(kStopBelowDb, "the stop band below"));
  if (belowDb && !below) return Refused(Missing(kStopBelow, "the stop band below"));
  if (above && !aboveDb) return Refused(Missing(kStopAboveDb, "the stop band above"));
  if (aboveDb && !above) return Refused(Missing(kStopAbove, "the stop band above"));

  const double low = passFrom.value_or(0);
  const double high = passTo.value_or(kInfinity);
  // Equal edges are refused too, as a band from 100 MHz to 100 MHz has no width.
  if (pass && !(low < high)) {
    return Refused(BoxMessage(kPassFrom, t.PassFrom, std::string("below ") + kPassTo));
  }
  // The stop edge may touch the pass edge. Without a lower pass edge low is 0, so a positive stop
  // edge below cannot fit and the message says why.
  if (below && pass && !(*below <= low)) {
    return Refused(BoxMessage(kStopBelow, t.StopBelowHertz,
                              passFrom ? std::string("up to ") + kPassFrom
                                       : std::string("a pass band from 0 Hz has none below")));
  }
  // Without an upper pass edge high is infinite, which no finite stop edge reaches.
  if (above && pass && !(*above >= high)) {
    return Refused(BoxMessage(kStopAbove, t.StopAboveHertz,
                              passTo ? std::string("from ") + kPassTo
                                     : std::string("a pass band without an upper edge has none "
                                                   "above")));
  }
  if (below && above && !(*below < *above)) {
    return Refused(BoxMessage(kStopAbove, t.StopAboveHertz, std::string("above ") + kStopBelow));
  }
  // Equality is refused: with 3 dB of pass-band loss, a stop band of 3 dB would set its ceiling at
  // the pass band's floor.
  if (pass && belowDb && !(*belowDb > *passLoss)) {
    return Refused(BoxMessage(kStopBelowDb, t.StopBelowDb, std::string("more than ") + kPassLoss));
  }
  if (pass && aboveDb && !(*aboveDb > *passLoss)) {
    return Refused(BoxMessage(kStopAboveDb, t.StopAboveDb, std::string("more than ") + kPassLoss));
  }

  DesignMask mask;
  // Areas go in from low to high frequency. A pass band up to 100 MHz with 3 dB and a stop band
  // from 200 MHz with 40 dB give {0, 1E8, -3, true} and {2E8, infinity, -40, false}.
  if (below) mask.Areas.push_back({0, *below, -*belowDb, false});
  if (pass) mask.Areas.push_back({low, high, -*passLoss, true});
  if (above) mask.Areas.push_back({*above, kInfinity, -*aboveDb, false});
  return {mask, {}};
}

}  // namespace qelmor
