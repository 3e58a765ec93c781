// Runs a test the way a user whose locale writes a decimal comma would run the program.
#pragma once

#include <locale>
#include <string>

namespace qelmor::testing {

// While it lives, the global C and C++ locales are the first installed one of a few that write
// "1,5"; both are put back as they were at the end.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale();
  ~DecimalCommaLocale();
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  // False when none is installed: the test is then skipped with kMissing.
  bool Active() const { return active_; }
  static constexpr const char* kMissing =
      "no decimal-comma locale installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";

 private:
  bool active_ = false;
  std::string previousC_;
  std::locale previousCpp_;
};

}  // namespace qelmor::testing
