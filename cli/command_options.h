// A command's options, each declared once: its names, its value, its help and
// how its value is read. A command's parser and its help are both made from
// the one list, so that neither can name an option the other does not know.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace molvex::cli {

// Reads an option's value into the place the option fills. False when the
// value is wrong, with `problem` set, or left empty to report the option's
// Expects. A flag's reader gets an empty value.
using OptionReader = std::function<bool(const std::string& value, std::string& problem)>;

struct CommandOption {
    // Names of the one option, as in {"-o", "--output"}.
    std::vector<std::string> Names;
    // The value as the help names it ("AXIS", "WxH"); empty for a flag,
    // which takes no value.
    std::string ValueName;
    // What the help says of it, broken into lines where the help breaks
    // them. Empty for an option the help describes together with the next
    // one, its names on the same line ("--x AXIS, --y AXIS").
    std::string Help;
    OptionReader Read;
    // What the value must be, said after the name the user typed: the
    // problem of a missing value, and of a wrong one the reader does not
    // explain ("--digits takes a number from 1 to 17").
    std::string Expects = "needs a value";
};

using CommandOptions = std::vector<CommandOption>;

// `more` after `options`: a command's own options, then those it shares.
CommandOptions Concatenated(CommandOptions options, CommandOptions more);

// The help's lines of `entries`, each a syntax ("--seed N") and what it does,
// whose lines are already broken: the syntax after two spaces, the text from
// column `width` + 2 on, on a line of its own when the syntax leaves no room.
std::string HelpColumns(const std::vector<std::pair<std::string, std::string>>& entries,
                        std::size_t width);

// The help of the options, in the order they are declared.
std::string OptionsHelp(const CommandOptions& options);

// Walks a command's arguments: each option with its value goes to its
// reader, and the one argument that is no option is the data table `file`.
// Returns the problem, or an empty text when the arguments are sound.
std::string ParseCommandLine(const std::vector<std::string>& args, const std::string& command,
                             const CommandOptions& options, std::string& file);

// The reader of a flag that sets `target` to `value`.
OptionReader SetsFlag(bool& target, bool value = true);

// The reader of a value that `parse` reads: it fills `target` when the
// value is sound, and fills `problem` or returns nothing when it is not.
template <class Target, class Parse>
OptionReader Stores(Target& target, Parse parse) {
    return [&target, parse](const std::string& value, std::string& problem) {
        auto parsed = parse(value, problem);
        if (parsed) target = *parsed;
        return parsed.has_value();
    };
}

// As Stores, for an option that may be repeated: each value is added to `list`.
template <class List, class Parse>
OptionReader Appends(List& list, Parse parse) {
    return [&list, parse](const std::string& value, std::string& problem) {
        auto parsed = parse(value, problem);
        if (parsed) list.push_back(*parsed);
        return parsed.has_value();
    };
}

// The reader of -o/--output: a file named again is refused, even with the
// other of the two names.
OptionReader StoresOutput(std::string& output);

// A value taken as it is, for Stores and Appends.
std::optional<std::string> AnyText(const std::string& value, std::string& problem);

}  // namespace molvex::cli
