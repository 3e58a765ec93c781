// The options of qelmor-batch, in the order --help lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/OptionRule.h"

namespace qelmor {

const std::vector<OptionRule>& Rules();

// The rule of an option's name or short name; null for an unknown option.
const OptionRule* FindRule(std::string_view name);

// The design options a transformation takes, as "--rs, --rl and --order".
std::string OptionsOf(const Transformation& transformation);

}  // namespace qelmor
