#include "batch/BatchHelp.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "batch/OptionTable.h"
#include "model/NumberText.h"
#include "model/Transformations.h"
#include "model/Version.h"

namespace qelmor {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kHelpColumn = 34;
constexpr std::size_t kHelpWidth = 100;

// One option of --help: its names and value, then its help text from kHelpColumn on, the words
// wrapped within kHelpWidth columns.
std::string OptionHelp(const OptionRule& rule) {
  std::string text = "  ";
  if (!rule.Alias.empty()) text += std::string(rule.Alias) + ", ";
  text += std::string(rule.Name);
  if (!rule.Value.empty()) text += " " + rule.Value;
  std::size_t column = text.size();
  const auto newLine = [&] {
    text += kLineEnd + std::string(kHelpColumn, ' ');
    column = kHelpColumn;
  };
  if (column < kHelpColumn) {
    text.resize(kHelpColumn, ' ');
    column = kHelpColumn;
  } else {
    newLine();
  }
  std::string_view help = rule.Help;
  for (bool first = true; !help.empty(); first = false) {
    const std::size_t end = help.find(' ');
    const std::string_view word = help.substr(0, end);
    if (!first && column + 1 + word.size() > kHelpWidth) {
      newLine();
    } else if (!first) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
  }
  return text + kLineEnd;
}

// A line of words from `lead` on, wrapped within kHelpWidth columns, the further lines indented.
std::string WrappedLine(std::string lead, std::string_view words, std::size_t indent) {
  std::string text = std::move(lead);
  std::size_t column = text.size();
  for (bool first = true; !words.empty(); first = false) {
    const std::size_t end = words.find(' ');
    const std::string_view word = words.substr(0, end);
    if (!first && column + 1 + word.size() > kHelpWidth) {
      text += kLineEnd + std::string(indent, ' ');
      column = indent;
    } else if (!first) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    words.remove_prefix(end == std::string_view::npos ? words.size() : end + 1);
  }
  return text + kLineEnd;
}

constexpr const char* kDescription =
    "Runs one filter design the way the design window would, every answer a prompt, dialog or\r\n"
    "window would get given as an option, and writes what the user would save. Options are\r\n"
    "\"--name value\" or \"--name=value\" (a value starting with \"--\" needs the second form);\r\n"
    "the last of repeated options wins (--goal and --lock add up). An option that the chosen\r\n"
    "response, transformation, outputs or plot format do not use is refused. A prompt, dialog\r\n"
    "or box without its option gets what the window proposes: the defaults below.\r\n"
    "\r\n"
    "Numbers: a number (5, 0.5, -40, 2E9), optionally followed by an SI prefix and the\r\n"
    "option's unit word, nothing else. The prefixes are T, G, M or meg (any case), k or K, m,\r\n"
    "u, n, p and f: M is mega and m milli. FREQ is in Hz (1GHz, 1G, 100meg, 2.5kHz), OHMS in\r\n"
    "ohm (50ohm, 1k, 2.2kohm) and L in H (2.2nH, 1u); DB takes dB without a prefix (0.5dB);\r\n"
    "N, Y and G take a plain number. A plain number goes into its box or prompt as typed, in\r\n"
    "the box's own unit; one with a prefix or unit word is converted into the box's unit\r\n"
    "(--f1 1330MHz puts 1.33 into a GHZ band box). An empty value is an empty box, or Cancel\r\n"
    "at a prompt. The boxes and prompts check the values as they do in the windows.\r\n";

constexpr const char* kExamples =
    "  A Chebyshev low pass, 0.5 dB ripple, 1 GHz cutoff, with S-parameters and a plot:\r\n"
    "    qelmor-batch --response chebyshev --ripple 0.5dB --order 5 --cutoff 1GHz \\\r\n"
    "      --netlist lowpass.ckt --s2p lowpass.s2p --plot lowpass.svg --plot-stop 3\r\n"
    "  A band pass from 50 to 75 ohm, 10 to 12 MHz, as a PSPICE netlist:\r\n"
    "    qelmor-batch --transform bpf --order 3 --rs 50 --rl 75 --f1 10MHz --f2 12MHz \\\r\n"
    "      --format pspice --netlist bandpass.cir\r\n"
    "  A parallel coupled line band pass from 1.9 to 2.1 GHz, swept in MHz, also as CSV:\r\n"
    "    qelmor-batch --transform pcl --order 5 --f1 1.9 --f2 2.1 --netlist pcl.ckt \\\r\n"
    "      --s2p pcl.s2p --csv pcl.csv --sweep-unit MHZ --sweep-start 1500 --sweep-stop 2500\r\n"
    "  A stepped impedance resonator band pass in MHz, written for ngspice:\r\n"
    "    qelmor-batch --transform sir --order 3 --unit MHZ --f1 900 --f2 1000 --z1 100 \\\r\n"
    "      --format ngspice --netlist sir.cir\r\n"
    "  That coupled line band pass etched on 0.813 mm RO4003C: its copper's S-parameters\r\n"
    "  and a KiCad footprint, the lengths re-centred on f0:\r\n"
    "    qelmor-batch --transform pcl --order 5 --f1 1.9 --f2 2.1 --netlist pcl.ckt \\\r\n"
    "      --substrate er=3.55,h=0.813mm,t=35um,tand=0.0027 --recentre \\\r\n"
    "      --realization microstrip --s2p copper.s2p --layout pcl.kicad_mod\r\n"
    "  The Smith chart of a high pass's reflections at both ports, 100 MHz cutoff:\r\n"
    "    qelmor-batch --transform hpf --order 3 --cutoff 100MHz --netlist highpass.ckt \\\r\n"
    "      --plot smith.svg --plot-format smith --traces s11,s22\r\n"
    "  A Chebyshev low pass of E24 parts with inductors of Q 120, and the yield of its mask on\r\n"
    "  1 % parts with the boards' envelope:\r\n"
    "    qelmor-batch --response chebyshev --cutoff 1MHz --ripple 0.5 --order 5 --q-l 120 \\\r\n"
    "      --e-series E24 --netlist lowpass.ckt --s2p lowpass.s2p\r\n"
    "    qelmor-batch --response chebyshev --cutoff 1MHz --stop-edge 2MHz --ripple 0.5 \\\r\n"
    "      --stop-attenuation 30 --order auto --monte-carlo 10000 --tolerance-l 1% \\\r\n"
    "      --tolerance-c 1% --netlist lowpass.ckt --yield-csv envelope.csv\r\n"
    "  A 95 MHz Chebyshev low pass optimized to a flat pass band to 90 MHz and a stop band\r\n"
    "  from 140 MHz, C2 kept as designed:\r\n"
    "    qelmor-batch --response chebyshev --ripple 0.5 --order 7 --cutoff 95MHz \\\r\n"
    "      --goal 's21>=-0.1dB@0..90MHz' --goal 's21<=-30dB@140MHz..1GHz' --lock C2 \\\r\n"
    "      --netlist tuned.ckt --s2p tuned.s2p\r\n";

constexpr const char* kOutputs =
    "Message boxes go to standard error as \"TITLE: TEXT\". Nothing is written unless every\r\n"
    "step succeeded, and then all outputs are written together: each file first to a\r\n"
    "temporary \".qelmor-XXXXXX\" file beside it, then devices, pipes (a pipe waits a few\r\n"
    "seconds for its reader) and standard output, and only when all of that succeeded are the\r\n"
    "files renamed into place. When one output fails, no file changes. \"-\", /dev/stdout,\r\n"
    "/dev/fd/1 and /proc/self/fd/1 are all standard output. A target its user may not write\r\n"
    "is refused as read-only. A replaced file is a new file with the old one's mode: other\r\n"
    "hard links to the old file keep the old text. SIGINT, SIGTERM and SIGHUP remove the\r\n"
    "temporary files; a run that ends otherwise (SIGKILL, a crash, a power loss) may leave\r\n"
    "\".qelmor-*\" files beside its targets, which can be removed.\r\n";

const ExitStatusMeaning kExitStatuses[] = {
    {0, "done"},
    {1,
     "the run stopped on a refused box of the design window, or the design (or a board of "
     "--monte-carlo) cannot be swept"},
    {2,
     "a prompt, a dialog, a designer window or the analyzer would ask again, or the sweep lost "
     "its precision to design values too far apart"},
    {3, "the optimizer of --goal stopped with a goal unmet; its best design is written"},
    {64, "bad command line"},
    {74, "an output could not be written"},
};

}  // namespace

std::string UsageErrorText(const std::string& problem) {
  return "qelmor-batch: " + problem + kLineEnd + "Try qelmor-batch --help for the options." +
         kLineEnd;
}

std::string BatchVersionText() {
  return "qelmor-batch " + std::string(kVersion) + kLineEnd;
}

std::string_view BatchDescription() {
  return kDescription;
}
std::string_view BatchExamples() {
  return kExamples;
}
std::string_view BatchOutputs() {
  return kOutputs;
}
std::span<const ExitStatusMeaning> ExitStatuses() {
  return kExitStatuses;
}

std::string BatchHelpText() {
  std::string text = "Usage: qelmor-batch [OPTION...]" + std::string(kLineEnd) + kDescription;
  for (const OptionRule& rule : Rules()) {
    if (!rule.Section.empty()) text += std::string(kLineEnd) + std::string(rule.Section) + kLineEnd;
    text += OptionHelp(rule);
  }
  text += std::string(kLineEnd) + "The options of each transformation's design:" + kLineEnd;
  for (const Transformation& t : kTransformations) {
    std::string line = "  " + std::string(t.BatchWord);
    line.resize(8, ' ');
    text += WrappedLine(line, std::string(t.OptionCaption) + ": " + OptionsOf(t), 8);
  }
  text += std::string(kLineEnd) + "Examples:" + kLineEnd + kExamples + kLineEnd + kOutputs;
  text += std::string(kLineEnd) + "Exit status:" + kLineEnd;
  for (const ExitStatusMeaning& exit : kExitStatuses) {
    std::string lead = "  " + PlainNumber(exit.Status);
    lead.resize(6, ' ');
    text += WrappedLine(lead, exit.Meaning, 6);
  }
  return text;
}

}  // namespace qelmor
