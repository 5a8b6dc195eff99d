// The command-line tool: headless use of Molvex from a shell or a script.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace molvex::cli {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;  // a file cannot be read or written
inline constexpr int kExitRefused = 2;    // the program refused the input or a choice
inline constexpr int kExitUsage = 64;     // the command line itself is wrong

// The seed of the random shifts without --seed: the same table and options
// give the same output, byte for byte, run after run.
inline constexpr std::uint32_t kDefaultSeed = 1;

// Runs the tool on `args` (without the program name).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace molvex::cli
