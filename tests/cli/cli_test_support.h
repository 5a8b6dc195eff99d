// Running the command-line tool inside a test and giving it files to read.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

namespace molvex::cli {

struct Outcome {
    int code;
    std::string out, err;
};

inline Outcome RunCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = Run(args, out, err);
    return {code, out.str(), err.str()};
}

// A path in the test's temporary folder, named so that it meets no one
// else's file there.
inline std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "molvex_cli_test_" + name;
}

inline std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace molvex::cli
