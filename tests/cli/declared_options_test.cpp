// The options each command declares: every one in its command's help and
// read by its parser, and the help laid out and the arguments walked as the
// declarations say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "tests/cli/cli_test_support.h"

namespace molvex::cli {
namespace {

// A value each option that takes one accepts. An option declared without a
// value here fails the test below, so that every new option is checked.
const std::map<std::string, std::string> kSoundValues{
    {"--t-axis", "T"},
    {"--x", "1"},
    {"--y", "2"},
    {"--z", "none"},
    {"--w", "none"},
    {"--label", "1=A"},
    {"--param", "mu(Fe)=-5"},
    {"--no-param", "mu(Fe)"},
    {"--T", "300"},
    {"--phases", "Fe,FeO"},
    {"--log-a", "FeO=-2"},
    {"--always-show", "FeO"},
    {"--exclude", "FeO"},
    {"--cut", "1,0,0,0=-50"},
    {"--seed", "7"},
    {"--search", "reference"},
    {"--encoding", "cp932"},
    {"--digits", "3"},
    {"-o", "declared-options.png"},
    {"--output", "declared-options.png"},
    {"--azimuth", "200"},
    {"--elevation", "-20"},
    {"--size", "500x400"},
    {"--zoom", "1,0.5,2"},
    {"--limits", "1=-100,0"},
    {"--color", "Fe=#102030"},
    {"--style", "Fe=frame"},
    {"--show-label", "Fe=no"},
    {"--font", "DejaVu Sans"},
    {"--font-size", "14"},
    {"--format", "json"},
    {"--elements", "Li,O"},
    // The import's limits are one range for every element.
    {"import --limits", "-10,0"},
};

// Read before the table: a command that gets as far as reading it has
// taken every option it was given.
const std::string kNoTable = "/no/such/molvex-table.csv";

// How the help shows an option: "-o, --output OUT".
std::string Syntax(const CommandOption& option) {
    std::string syntax;
    for (const std::string& name : option.Names) syntax += (syntax.empty() ? "" : ", ") + name;
    return option.ValueName.empty() ? syntax : syntax + " " + option.ValueName;
}

// Whether the help lists the syntax as an option's own, not as the start of
// a longer one's: after the indent or another option of its line, and
// followed by its text or the next option.
bool Lists(const std::string& help, const std::string& syntax) {
    for (std::size_t at = help.find(syntax); at != std::string::npos;
         at = help.find(syntax, at + 1)) {
        const std::string before = at < 2 ? "" : help.substr(at - 2, 2);
        const char after = at + syntax.size() < help.size() ? help[at + syntax.size()] : '\0';
        if ((before == "  " || before == ", ") && (after == ' ' || after == ',' || after == '\n')) {
            return true;
        }
    }
    return false;
}

bool IsOutput(const CommandOption& option) {
    return std::find(option.Names.begin(), option.Names.end(), "-o") != option.Names.end();
}

// The command line of `command` on the missing table, with what the command
// needs besides its file (render's picture, unless the option is that).
std::vector<std::string> CommandLine(const Command& command, const CommandOption& option) {
    std::vector<std::string> args{command.Name, kNoTable};
    if (std::string(command.Name) == "render" && !IsOutput(option)) {
        args.insert(args.end(), {"-o", TempPath("declared-options.png")});
    }
    return args;
}

TEST(DeclaredOptions, EveryOptionIsInItsCommandsHelpAndReadByItsParser) {
    const std::string usage = RunCli({"--help"}).out;
    for (const Command& command : Commands()) {
        EXPECT_NE(usage.find(std::string("  ") + command.Name + " " + command.Arguments),
                  std::string::npos)
            << command.Name;
        const DeclaredOptions declared = command.Options();
        ASSERT_FALSE(declared.Options.empty()) << command.Name;
        const std::string help = RunCli({command.Name, "--help"}).out;
        for (const CommandOption& option : declared.Options) {
            EXPECT_TRUE(Lists(help, Syntax(option)))
                << command.Name << " " << Syntax(option) << "\n"
                << help;
            const bool takes_value = !option.ValueName.empty();
            for (const std::string& name : option.Names) {
                auto sound = kSoundValues.find(std::string(command.Name) + " " + name);
                if (sound == kSoundValues.end()) sound = kSoundValues.find(name);
                if (takes_value && sound == kSoundValues.end()) {
                    ADD_FAILURE() << name << " has no value in kSoundValues";
                    continue;
                }
                std::vector<std::string> args = CommandLine(command, option);
                args.push_back(name);
                const Outcome missing = RunCli(args);
                if (takes_value) {
                    // A missing value is a wrong command line that names the option.
                    EXPECT_EQ(missing.code, kExitUsage) << command.Name << " " << name;
                    EXPECT_EQ(missing.err.rfind("molvex-cli: " + name + " ", 0), 0u)
                        << command.Name << " " << name << "\n"
                        << missing.err;
                    args.push_back(sound->second);
                }
                const Outcome taken = RunCli(args);
                EXPECT_EQ(taken.code, kExitFileError) << command.Name << " " << name;
                EXPECT_EQ(taken.err.rfind("molvex-cli: cannot read " + kNoTable, 0), 0u)
                    << command.Name << " " << name << "\n"
                    << taken.err;
            }
        }
    }
}

// Help columns: the syntax after two spaces in 24 columns, the text from
// column 26; a syntax that fills its columns stands on a line of its own.
TEST(DeclaredOptions, HelpLayout) {
    bool flag = false;
    std::string text;
    const CommandOptions options{
        {{"--flag"}, "", "a flag", SetsFlag(flag)},
        {{"-v", "--value"}, "V", "one option under two names", Stores(text, AnyText)},
        {{"--first"}, "X", "", Stores(text, AnyText)},
        {{"--second"}, "X", "two options, one text", Stores(text, AnyText)},
        {{"--twenty-three-wide"}, "VVV", "one space", Stores(text, AnyText)},
        {{"--twenty-four-wide"}, "VALUE", "own line", Stores(text, AnyText)},
        {{"--lines"}, "", "text broken\nwhere it says", SetsFlag(flag)},
    };
    EXPECT_EQ(OptionsHelp(options),
              "  --flag                  a flag\n"
              "  -v, --value V           one option under two names\n"
              "  --first X, --second X   two options, one text\n"
              "  --twenty-three-wide VVV one space\n"
              "  --twenty-four-wide VALUE\n"
              "                          own line\n"
              "  --lines                 text broken\n"
              "                          where it says\n");
}

TEST(DeclaredOptions, ArgumentsAreWalkedAsDeclared) {
    std::string value;
    bool flag = false;
    const CommandOptions options{
        {{"--flag"}, "", "a flag", SetsFlag(flag)},
        {{"--any"}, "X", "any text", Stores(value, AnyText)},
        {{"-n", "--number"},
         "N",
         "a digit",
         [&value](const std::string& text, std::string&) {
             value = text;
             return text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0]));
         },
         "takes one digit"},
        {{"--explained"},
         "X",
         "refused with the reader's reason",
         [](const std::string& text, std::string& problem) {
             problem = "no '" + text + "' here";
             return false;
         }},
    };
    const struct {
        std::vector<std::string> Args;
        std::string Problem;
        std::string File;
    } cases[] = {
        {{"table.csv", "--flag", "--any", "a"}, "", "table.csv"},
        // A value is the next argument whatever it looks like.
        {{"--any", "--flag", "table.csv"}, "", "table.csv"},
        {{"--any", "-5", "-"}, "", "-"},
        // A missing or wrong value names the option as it was typed.
        {{"table.csv", "--any"}, "--any needs a value", "table.csv"},
        {{"table.csv", "-n"}, "-n takes one digit", "table.csv"},
        {{"table.csv", "--number", "12"}, "--number takes one digit", "table.csv"},
        {{"--explained", "x", "table.csv"}, "no 'x' here", ""},
        {{"table.csv", "--flag=1"}, "unknown option '--flag=1'", "table.csv"},
        {{"a.csv", "b.csv"}, "test needs exactly one FILE", "a.csv"},
        {{"--flag"}, "test needs exactly one FILE", ""},
    };
    for (const auto& c : cases) {
        std::string file;
        EXPECT_EQ(ParseCommandLine(c.Args, "test", options, file), c.Problem) << c.Args[0];
        EXPECT_EQ(file, c.File) << c.Args[0];
    }
}

}  // namespace
}  // namespace molvex::cli
