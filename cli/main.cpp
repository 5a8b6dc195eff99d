/*
 * Hands the arguments after the program name, with the standard streams, to Run and returns its
 * result as the exit status.
 */
#include <iostream>

#include "cli/cli_app.h"

int main(int argc, char** argv) {
    return molvex::cli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
