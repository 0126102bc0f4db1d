// SPDX-License-Identifier: GPL-3.0-or-later
// vek-calc's options, named once: src/cli reads the command line with this table, and the windows
// write their "Copiar la orden vek-calc" commands with it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vek::planning {

enum class CalcOption : std::uint8_t {
    Help,
    Version,
    Json,
    Separator,
    Paragraph,
    Sheet,
    Report,
    Infinite,
    Finite,
    Dependent,
    Calculate,
    Load,
    Save,
    DesignEffect,
    Correlation,
    ClusterSize,
    ResponseRate,
    Sweep,
    Batch,
    Strata,
    Allocation,
    TotalN,
    TargetError,
    Budget,
    FixedCost,
};

struct CalcOptionName {
    std::string_view name;
    bool takesValue;  // "--name VALUE" or "--name=VALUE"
    CalcOption option;
};

// Every name vek-calc knows. An option's first name is the one commands are written with.
inline constexpr auto kCalcOptions = std::to_array<CalcOptionName>({
    {"--help", false, CalcOption::Help},
    {"-h", false, CalcOption::Help},
    {"--version", false, CalcOption::Version},
    {"--json", false, CalcOption::Json},
    {"--separator", true, CalcOption::Separator},
    {"--paragraph", false, CalcOption::Paragraph},
    {"--ficha", false, CalcOption::Sheet},
    {"--report", true, CalcOption::Report},
    {"--infinite", false, CalcOption::Infinite},
    {"--finite", false, CalcOption::Finite},
    {"--dependent", true, CalcOption::Dependent},
    {"--calculate", false, CalcOption::Calculate},
    {"--load", true, CalcOption::Load},
    {"--save", true, CalcOption::Save},
    {"--deff", true, CalcOption::DesignEffect},
    {"--icc", true, CalcOption::Correlation},
    {"--cluster-size", true, CalcOption::ClusterSize},
    {"--response-rate", true, CalcOption::ResponseRate},
    {"--sweep", true, CalcOption::Sweep},
    {"--batch", true, CalcOption::Batch},
    {"--strata", true, CalcOption::Strata},
    {"--allocation", true, CalcOption::Allocation},
    {"--total-n", true, CalcOption::TotalN},
    {"--target-E", true, CalcOption::TargetError},
    {"--budget", true, CalcOption::Budget},
    {"--fixed-cost", true, CalcOption::FixedCost},
});

// The entry of a name as typed; none for a name vek-calc does not know.
const CalcOptionName* CalcOptionNamed(std::string_view name);

// The name an option is written with.
std::string_view NameOf(CalcOption option);

// A command's arguments, each option written with its name.
class CalcArgumentList {
public:
    CalcArgumentList& Add(CalcOption option);
    CalcArgumentList& Add(CalcOption option, std::string value);
    // NAME=TEXT, an action typing into a field.
    CalcArgumentList& Add(std::string typing);

    const std::vector<std::string>& arguments() const { return arguments_; }

private:
    std::vector<std::string> arguments_;
};

// `text` as a POSIX shell reads it back: as it is where no character in it is special to a
// shell, otherwise in single quotes, a quote inside written '\''.
std::string ShellQuoted(std::string_view text);

// "vek-calc" and the arguments, each quoted where it needs it: a line to paste into a shell.
std::string CalcCommandLine(std::span<const std::string> arguments);

}  // namespace vek::planning
