// The command line's choice of equilibrium search and its timing line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "cli/cli_app.h"
#include "tests/cli/cli_test_support.h"

namespace molvex::cli {
namespace {

// A four-component table of many phases on a convex bowl, so that most of
// them have a region, plus a duplicated phase whose tie is settled by the
// random shifts.
std::string ManyPhaseTable() {
    // Builds four components on -120..5 and four pure phases at zero energy, then compounds of up
    // to 3,3,2,2 atoms.
    std::ostringstream t;
    t << "Version,3\nDimension,4\nT,298.15\nTvariability,0\n"
         "AxisType,kJ,kJ,kJ,kJ\nAxisLabel,mu(A),mu(B),mu(C),mu(D)\n"
         "CompositionLabel,A,B,C,D\nLowerLimit,-120,-120,-120,-120\nUpperLimit,5,5,5,5\n";
    t << "Phase,A,1,0,0,0,0\nPhase,B,0,1,0,0,0\nPhase,C,0,0,1,0,0\nPhase,D,0,0,0,1,0\n";
    int n = 0;
    for (int a = 0; a <= 3; ++a) {
        for (int b = 0; b <= 3; ++b) {
            for (int c = 0; c <= 2; ++c) {
                for (int d = 0; d <= 2; ++d) {
                    const int atoms = a + b + c + d;
                    // This skips fewer than two atoms and anything made of one component, whose
                    // maximum count equals its atoms.
                    if (atoms < 2 || std::max({a, b, c, d}) == atoms) continue;
                    const double squares = (a * a + b * b + c * c + d * d) / double(atoms * atoms);
                    // The first compound kept is 0,0,1,1, named P1 with n = 0: squares = 2/4 = 0.5
                    // and (0*37)%11 - 5 = -5. Its energy is 2*(50*(-0.5) - 1.5) = -53.
                    const double energy = atoms * (50 * (squares - 1) + ((n * 37) % 11 - 5) * 0.3);
                    t << "Phase,P" << ++n << ',' << a << ',' << b << ',' << c << ',' << d << ','
                      << energy << '\n';
                }
            }
        }
    }
    // Two phases with the same composition and energy, so only the shifts can choose between them.
    t << "Phase,P1again,0,0,1,1,-50\nPhase,P1twin,0,0,1,1,-50\n";
    return t.str();
}

struct Choice {
    const char* Name;
    std::vector<std::string> Options;
};

// Each choice runs once with the reference search and once with the fast one, with the same seed
// and 17 digits. Code, output and error text must match exactly, with more than two newlines,
// meaning at least two points.
TEST(SearchOption, BothSearchesPrintTheSameTable) {
    const std::string examples = MOLVEX_EXAMPLES_DIR;
    const std::string many = WriteTemp("many-phases.csv", ManyPhaseTable());
    const Choice choices[] = {
        {"2D", {examples + "/fe-o.csv"}},
        {"3D", {examples + "/fe-cr-o.csv"}},
        {"3D section", {examples + "/fe-cr-o.csv", "--cut", "1,-1,0,0=50"}},
        {"always show", {examples + "/fe-cr-o.csv", "--always-show", "FeO"}},
        {"4D", {many, "--z", "3", "--w", "4"}},
        {"4D, one cut", {many, "--z", "3", "--w", "4", "--cut", "0,0,1,1=-80"}},
        {"3D, one parameter", {many, "--z", "3", "--param", "mu(D)=-30"}},
    };
    for (const Choice& choice : choices) {
        std::vector<std::string> args{"points"};
        args.insert(args.end(), choice.Options.begin(), choice.Options.end());
        // --search goes last so that only its value needs swapping between runs.
        args.insert(args.end(), {"--digits", "17", "--seed", "5", "--search"});
        args.push_back("reference");
        const Outcome reference = RunCli(args);
        args.back() = "fast";
        const Outcome fast = RunCli(args);
        EXPECT_EQ(reference.code, kExitOk) << choice.Name << ": " << reference.err;
        EXPECT_EQ(fast.code, reference.code) << choice.Name;
        EXPECT_EQ(fast.out, reference.out) << choice.Name;
        EXPECT_EQ(fast.err, reference.err) << choice.Name;
        EXPECT_GT(std::count(fast.out.begin(), fast.out.end(), '\n'), 2) << choice.Name;
    }
}

// Whether `line` reads "<what> <number> ms".
bool IsTimeLine(const std::string& line, const std::string& what) {
    // Accepts only digits and dots between the head and " ms": "compute 12.5 ms" leaves "12.5".
    const std::string head = what + " ", tail = " ms";
    if (!line.starts_with(head) || !line.ends_with(tail)) return false;
    const std::string number = line.substr(head.size(), line.size() - head.size() - tail.size());
    return !number.empty() && number.find_first_not_of("0123456789.") == std::string::npos;
}

// --timing must leave stdout as without it and put exactly two lines on stderr, compute then
// search.
TEST(SearchOption, TimingPrintsTheComputationAndTheSearchTimes) {
    const std::string file = MOLVEX_EXAMPLES_DIR "/fe-cr-o.csv";
    const Outcome plain = RunCli({"points", file, "--seed", "5"});
    for (const char* search : {"reference", "fast"}) {
        const Outcome timed =
            RunCli({"points", file, "--seed", "5", "--timing", "--search", search});
        EXPECT_EQ(timed.code, kExitOk);
        EXPECT_EQ(timed.out, plain.out);
        std::istringstream lines(timed.err);
        std::string compute, search_line, more;
        std::getline(lines, compute);
        std::getline(lines, search_line);
        EXPECT_TRUE(IsTimeLine(compute, "compute")) << timed.err;
        EXPECT_TRUE(IsTimeLine(search_line, "search")) << timed.err;
        EXPECT_FALSE(std::getline(lines, more)) << timed.err;
    }
}

TEST(SearchOption, AnUnknownSearchIsAUsageError) {
    const Outcome r = RunCli({"points", MOLVEX_EXAMPLES_DIR "/fe-o.csv", "--search", "slow"});
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_NE(r.err.find("--search takes reference or fast, not 'slow'"), std::string::npos);
    // A missing value is also a usage error.
    EXPECT_EQ(RunCli({"points", MOLVEX_EXAMPLES_DIR "/fe-o.csv", "--search"}).code, kExitUsage);
}

}  // namespace
}  // namespace molvex::cli
