#include "cli/command_options.h"

#include <algorithm>

namespace molvex::cli {

CommandOptions Concatenated(CommandOptions options, CommandOptions more) {
    options.insert(options.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
    return options;
}

std::string HelpColumns(const std::vector<std::pair<std::string, std::string>>& entries,
                        std::size_t width) {
    const std::string indent(width + 2, ' ');
    std::string help;
    for (const auto& [syntax, text] : entries) {
        help += "  " + syntax;
        // A syntax that fills its column would run into the text.
        help += syntax.size() < width ? std::string(width - syntax.size(), ' ') : "\n" + indent;
        for (const char c : text) help += c == '\n' ? "\n" + indent : std::string(1, c);
        help += "\n";
    }
    return help;
}

namespace {

// How the help shows the option: "-o, --output OUT".
std::string Syntax(const CommandOption& option) {
    std::string syntax;
    for (const std::string& name : option.Names) syntax += (syntax.empty() ? "" : ", ") + name;
    return option.ValueName.empty() ? syntax : syntax + " " + option.ValueName;
}

const CommandOption* FindOption(const CommandOptions& options, const std::string& name) {
    const auto option = std::find_if(options.begin(), options.end(), [&name](const auto& o) {
        return std::find(o.Names.begin(), o.Names.end(), name) != o.Names.end();
    });
    return option == options.end() ? nullptr : &*option;
}

// Reads the option at args[i] and its value, the next argument whatever it
// looks like (--T -5), leaving i on the last argument it used. Returns the
// problem, or an empty text.
std::string ReadOption(const CommandOption& option, const std::vector<std::string>& args,
                       std::size_t& i) {
    const std::string& name = args[i];
    const bool takes_value = !option.ValueName.empty();
    if (takes_value && i + 1 >= args.size()) return name + " " + option.Expects;
    std::string problem;
    if (option.Read(takes_value ? args[++i] : std::string(), problem)) return "";
    return problem.empty() ? name + " " + option.Expects : problem;
}

}  // namespace

std::string OptionsHelp(const CommandOptions& options) {
    // Options without help of their own join the next one's line.
    std::vector<std::pair<std::string, std::string>> entries;
    std::string joined;
    for (const CommandOption& option : options) {
        joined += (joined.empty() ? "" : ", ") + Syntax(option);
        if (option.Help.empty()) continue;
        entries.emplace_back(joined, option.Help);
        joined.clear();
    }
    constexpr std::size_t kSyntaxWidth = 24;
    return HelpColumns(entries, kSyntaxWidth);
}

std::string ParseCommandLine(const std::vector<std::string>& args, const std::string& command,
                             const CommandOptions& options, std::string& file) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const CommandOption* option = FindOption(options, arg)) {
            if (std::string problem = ReadOption(*option, args, i); !problem.empty()) {
                return problem;
            }
            continue;
        }
        // A file whose name starts with '-' is given with its folder: ./-name.
        if (arg.starts_with("-") && arg != "-") return "unknown option '" + arg + "'";
        if (!file.empty()) return command + " needs exactly one FILE";
        file = arg;
    }
    return file.empty() ? command + " needs exactly one FILE" : "";
}

OptionReader SetsFlag(bool& target, bool value) {
    return [&target, value](const std::string&, std::string&) {
        target = value;
        return true;
    };
}

std::optional<std::string> AnyText(const std::string& value, std::string&) { return value; }

OptionReader StoresOutput(std::string& output) {
    return [&output](const std::string& value, std::string& problem) {
        if (!output.empty()) {
            problem = "only one output file: -o given twice";
            return false;
        }
        output = value;
        return true;
    };
}

}  // namespace molvex::cli
