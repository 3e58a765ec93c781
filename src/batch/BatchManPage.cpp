#include "batch/BatchManPage.h"

#include <string_view>

#include "batch/BatchHelp.h"
#include "batch/OptionTable.h"
#include "model/NumberText.h"
#include "model/Transformations.h"
#include "model/Version.h"

namespace qelmor {
namespace {

// Text for troff: a backslash is \e, a dash that starts a word (an option, a negative number) is
// a minus sign, and a line never starts with a control character.
std::string Escaped(std::string_view text) {
  std::string out;
  bool wordStart = true;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && wordStart) {
      out += "\\-";
      continue;  // "--name": the second dash starts the word too
    } else {
      out += c;
    }
    wordStart = c == ' ' || c == '\n' || c == '(' || c == '"' || c == '\'' || c == '[' ||
                c == '/' || c == ',' || c == '|';
  }
  for (std::size_t line = 0; line != std::string::npos;) {
    if (line < out.size() && (out[line] == '.' || out[line] == '\'')) out.insert(line, "\\&");
    line = out.find('\n', line);
    if (line != std::string::npos) ++line;
  }
  return out;
}

// The lines of a help text, without their "\r\n" and the given indent.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    each(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
  }
}

// Wrapped help paragraphs as troff text: an empty line starts a new paragraph.
std::string Paragraphs(std::string_view text) {
  std::string out = ".PP\n";
  ForEachLine(text, [&](std::string_view line) {
    out += line.empty() ? std::string(".PP") : Escaped(line);
    out += '\n';
  });
  return out;
}

std::string OptionEntry(const OptionRule& rule) {
  std::string out = ".TP\n";
  if (!rule.Alias.empty()) out += "\\fB" + Escaped(rule.Alias) + "\\fR, ";
  out += "\\fB" + Escaped(rule.Name) + "\\fR";
  if (!rule.Value.empty()) out += " \\fI" + Escaped(rule.Value) + "\\fR";
  return out + "\n" + Escaped(rule.Help) + "\n";
}

// A heading of --help ("The design window:") as a subsection.
std::string Subsection(std::string_view heading) {
  if (heading.ends_with(':')) heading.remove_suffix(1);
  return ".SS \"" + Escaped(heading) + "\"\n";
}

// The captions of the examples as paragraphs, their commands as unfilled blocks.
std::string Examples() {
  std::string out;
  enum class Part { None, Caption, Command } part = Part::None;
  ForEachLine(BatchExamples(), [&](std::string_view line) {
    const bool command = line.starts_with("    ");
    if (command && part != Part::Command) out += ".PP\n.RS 4\n.nf\n";
    if (!command && part == Part::Command) out += ".fi\n.RE\n";
    if (!command && part != Part::Caption) out += ".PP\n";
    part = command ? Part::Command : Part::Caption;
    const std::size_t indent = line.find_first_not_of(' ');
    line.remove_prefix(indent == std::string_view::npos ? line.size() : command ? 4 : indent);
    out += Escaped(line) + "\n";
  });
  if (part == Part::Command) out += ".fi\n.RE\n";
  return out;
}

}  // namespace

std::string BatchManPage() {
  std::string page = ".TH QELMOR\\-BATCH 1 \"\" \"Qelmor " + Escaped(kVersion) +
                     "\" \"User Commands\"\n"
                     // Option names and word lists read better unbroken.
                     ".nh\n"
                     ".SH NAME\n"
                     "qelmor\\-batch \\- run one filter design of Qelmor from the command line\n"
                     ".SH SYNOPSIS\n"
                     ".B qelmor\\-batch\n"
                     "[\\fIOPTION\\fR...]\n"
                     ".SH DESCRIPTION\n";
  page += Paragraphs(BatchDescription());
  page += Paragraphs(BatchOutputs());
  page += ".SH OPTIONS\n";
  for (const OptionRule& rule : Rules()) {
    if (!rule.Section.empty()) page += Subsection(rule.Section);
    page += OptionEntry(rule);
  }
  page += Subsection("The options of each transformation's design");
  for (const Transformation& t : kTransformations) {
    page += ".TP\n\\fB" + Escaped(t.BatchWord) + "\\fR\n" +
            Escaped(std::string(t.OptionCaption) + ": " + OptionsOf(t)) + "\n";
  }
  page += ".SH EXIT STATUS\n";
  for (const ExitStatusMeaning& exit : ExitStatuses()) {
    page += ".TP\n.B " + PlainNumber(exit.Status) + "\n" + Escaped(exit.Meaning) + "\n";
  }
  page += ".SH EXAMPLES\n" + Examples();
  page += ".SH SEE ALSO\n.BR qelmor (1)\n";
  return page;
}

}  // namespace qelmor
