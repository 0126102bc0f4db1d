// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/calc_options.h"

#include <algorithm>

namespace vek::planning {

namespace {

// Characters no POSIX shell treats specially anywhere in a word.
bool IsPlain(char c) {
    // ASCII letters and digits, tested by range.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // Any other character, such as a space, a quote or $, makes the whole word quoted.
    return std::string_view("-_./,=:+@%").find(c) != std::string_view::npos;
}

}  // namespace

// An exact, case-sensitive linear search; nullptr for an unknown name.
const CalcOptionName* CalcOptionNamed(std::string_view name) {
    const auto* found =
        std::find_if(kCalcOptions.begin(), kCalcOptions.end(),
                     [name](const CalcOptionName& entry) { return entry.name == name; });
    return found == kCalcOptions.end() ? nullptr : found;
}

// The first entry with the option gives its written name; for example, Help gives "--help", not
// "-h".
std::string_view NameOf(CalcOption option) {
    const auto* found =
        std::find_if(kCalcOptions.begin(), kCalcOptions.end(),
                     [option](const CalcOptionName& entry) { return entry.option == option; });
    return found->name;
}

CalcArgumentList& CalcArgumentList::Add(CalcOption option) {
    arguments_.emplace_back(NameOf(option));
    return *this;
}

// The option and its value are written as two separate arguments, not as --name=VALUE.
CalcArgumentList& CalcArgumentList::Add(CalcOption option, std::string value) {
    arguments_.emplace_back(NameOf(option));
    arguments_.push_back(std::move(value));
    return *this;
}

// Added as typed, with no option name before it.
CalcArgumentList& CalcArgumentList::Add(std::string typing) {
    arguments_.push_back(std::move(typing));
    return *this;
}

std::string ShellQuoted(std::string_view text) {
    // Empty text falls through to quoting, becoming '', so it survives as an empty argument.
    if (!text.empty() && std::all_of(text.begin(), text.end(), IsPlain)) return std::string(text);
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            // The quote is written by closing the quoted part, adding an escaped quote and
            // reopening it. For example, it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string CalcCommandLine(std::span<const std::string> arguments) {
    // The program name is written unquoted, and each argument is preceded by one space.
    std::string line = "vek-calc";
    for (const std::string& argument : arguments) {
        line += ' ';
        line += ShellQuoted(argument);
    }
    return line;
}

}  // namespace vek::planning
