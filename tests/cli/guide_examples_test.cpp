// The worked examples of the user guide: every line and point the guide
// states (in docs/guide, English and Japanese alike) is checked against the
// equilibrium points the program computes with the options the guide names,
// so that the guide cannot drift from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/cli/cli_test_support.h"

namespace molvex::cli {
namespace {

const std::string kEllinghamOptions[] = {
    "--t-axis", "T",    "--x", "T",      "--y",     "RTln a(O2)",
    "--z",      "none", "--w", "mu(Fe)", "--label", "RTln a(O2)=RTln p(O2)"};

struct GuideStatement {
    const char* Page;     // the page of docs/guide/en and docs/guide/ja
    const char* Example;  // the table in examples/
    std::vector<std::string> Options;
    // The points the statement is about: those where all of these meet.
    std::set<std::string> Phases;
    // As the guide writes it: "Y = A", "Y = A + B X" or "Y = A - B X", with
    // Y and X columns of the point list.
    const char* Statement;
};

const std::vector<std::string> kEllingham(std::begin(kEllinghamOptions),
                                          std::end(kEllinghamOptions));
const std::vector<std::string> kFeCrOCut{"--cut", "0,0,1,0=-70"};

const GuideStatement kStatements[] = {
    {"ellingham-fe-o.md",
     "fe-o-t.csv",
     kEllingham,
     {"Fe", "FeO"},
     "RTln p(O2) = -544.0 + 0.1382 T"},
    {"ellingham-fe-o.md",
     "fe-o-t.csv",
     kEllingham,
     {"Fe", "Fe3O4"},
     "RTln p(O2) = -559.2 + 0.1727 T"},
    {"ellingham-fe-o.md",
     "fe-o-t.csv",
     kEllingham,
     {"FeO", "Fe3O4"},
     "RTln p(O2) = -604.8 + 0.2764 T"},
    {"ellingham-fe-o.md",
     "fe-o-t.csv",
     kEllingham,
     {"Fe3O4", "Fe2O3"},
     "RTln p(O2) = -471.6 + 0.2683 T"},
    {"ellingham-fe-o.md", "fe-o-t.csv", kEllingham, {"Fe", "FeO", "Fe3O4"}, "T = 440.0"},
    {"ellingham-fe-o.md", "fe-o-t.csv", kEllingham, {"Fe", "FeO", "Fe3O4"}, "RTln p(O2) = -483.2"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", {}, {"Fe", "Fe3O4"}, "log a(O2) = -88.95"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", {}, {"Fe3O4", "Fe2O3"}, "log a(O2) = -68.61"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", {}, {"Cr", "Cr2O3"}, "log a(O2) = -123.58"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", {}, {"Cr2O3", "FeCr2O4"}, "mu(Fe) = -285.7 - 2.854 log a(O2)"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", {}, {"Fe", "Cr2O3", "FeCr2O4"}, "mu(Cr) = -100.5"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", {}, {"Fe", "Cr2O3", "FeCr2O4"}, "log a(O2) = -100.10"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", kFeCrOCut, {"Fe3O4"}, "mu(Fe) = -72.09"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", kFeCrOCut, {"Cr2O3"}, "mu(Cr) = -229.38"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", kFeCrOCut, {"Fe3O4", "FeCr2O4"}, "mu(Cr) = -236.29"},
    {"fe-cr-o-3d.md", "fe-cr-o.csv", kFeCrOCut, {"Cr2O3", "FeCr2O4"}, "mu(Fe) = -85.92"},
    // The section as a diagram of its own holds the same lines.
    {"fe-cr-o-3d.md",
     "fe-cr-o.csv",
     {"--z", "none", "--param", "log a(O2)=-70"},
     {"Cr2O3", "FeCr2O4"},
     "mu(Fe) = -85.92"},
};

// A number as the guide writes it, with the size of its last digit.
struct Stated {
    double Value;
    double LastDigit;
};

Stated ReadStated(const std::string& text) {
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return {std::stod(text), std::pow(10.0, -decimals)};
}

// Y = A + B X, read from the statement.
struct Line {
    std::string Y, X;
    Stated A{0, 0}, B{0, 0};
};

Line ReadLine(const std::string& statement) {
    static const std::regex form(R"(^(.+) = (-?[0-9.]+)(?: ([+-]) ([0-9.]+) (.+))?$)");
    std::smatch match;
    EXPECT_TRUE(std::regex_match(statement, match, form)) << statement;
    Line line{match[1], match[5], ReadStated(match[2]), {0, 0}};
    if (match[3].matched) {
        line.B = ReadStated(match[4]);
        if (match[3] == "-") line.B.Value = -line.B.Value;
    }
    return line;
}

// The rows of `points --tsv`: each coordinate by its column's name, and the
// phases and limits that meet there.
struct Point {
    std::map<std::string, double> Coordinates;
    std::set<std::string> Meeting;
};

std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

std::vector<Point> ComputedPoints(const GuideStatement& statement) {
    std::vector<std::string> args{"points",
                                  MOLVEX_EXAMPLES_DIR "/" + std::string(statement.Example), "--tsv",
                                  "--digits", "12"};
    args.insert(args.end(), statement.Options.begin(), statement.Options.end());
    const Outcome outcome = RunCli(args);
    EXPECT_EQ(outcome.code, kExitOk) << outcome.err;
    std::istringstream out(outcome.out);
    std::string line;
    std::getline(out, line);
    const std::vector<std::string> header = TabFields(line);
    std::vector<Point> points;
    while (std::getline(out, line)) {
        const std::vector<std::string> fields = TabFields(line);
        Point point;
        for (std::size_t i = 0; i < fields.size() && i < header.size(); ++i) {
            if (header[i].starts_with("Phase ")) {
                point.Meeting.insert(fields[i]);
            } else {
                point.Coordinates[header[i]] = std::stod(fields[i]);
            }
        }
        points.push_back(point);
    }
    return points;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(GuideExamples, EveryStatedLineHoldsAtTheComputedPoints) {
    for (const GuideStatement& statement : kStatements) {
        SCOPED_TRACE(std::string(statement.Page) + ": " + statement.Statement);
        const Line line = ReadLine(statement.Statement);
        int checked = 0;
        for (const Point& point : ComputedPoints(statement)) {
            const bool all_meet = std::all_of(
                statement.Phases.begin(), statement.Phases.end(),
                [&point](const std::string& phase) { return point.Meeting.count(phase) > 0; });
            if (!all_meet) continue;
            ASSERT_TRUE(point.Coordinates.count(line.Y)) << "no column " << line.Y;
            const double x = line.X.empty() ? 0.0 : point.Coordinates.at(line.X);
            // Within one unit of each stated number's last digit.
            const double tolerance = line.A.LastDigit + line.B.LastDigit * std::abs(x);
            EXPECT_NEAR(point.Coordinates.at(line.Y), line.A.Value + line.B.Value * x, tolerance)
                << "at " << line.X << " = " << x;
            ++checked;
        }
        EXPECT_GT(checked, 0) << "no computed point where these phases meet";
    }
}

TEST(GuideExamples, EveryCheckedStatementStandsInBothLanguages) {
    for (const GuideStatement& statement : kStatements) {
        for (const char* language : {"en", "ja"}) {
            const std::string page =
                MOLVEX_GUIDE_DIR "/" + std::string(language) + "/" + statement.Page;
            EXPECT_NE(ReadFile(page).find(std::string("`") + statement.Statement + "`"),
                      std::string::npos)
                << page << " does not state `" << statement.Statement << "`";
        }
    }
}

}  // namespace
}  // namespace molvex::cli
