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
    const char* Page;  // the page of docs/guide/en and docs/guide/ja
    // The table in examples/, or a file of computed entries there (.json),
    // which is imported first as the page does.
    const char* Example;
    std::vector<std::string> Options;
    // The points the statement is about: those where all of these meet. A
    // reference line of the table counts as meeting at both of its ends.
    std::set<std::string> Phases;
    // As the guide writes it: "Y = A", "Y = A + B X", "Y = A - B X" or
    // "Y = -B X", with Y and X columns of the point list. A B written as a
    // whole number or a fraction (7/2) is a ratio of stoichiometric numbers
    // and exact; "Y = A - X" has B = 1.
    const char* Statement;
};

const std::vector<std::string> kEllingham(std::begin(kEllinghamOptions),
                                          std::end(kEllinghamOptions));
const std::vector<std::string> kFeCrOCut{"--cut", "0,0,1,0=-70"};
const std::vector<std::string> kKellogg{"--x", "log p(O2)", "--y", "log p(S2)",
                                        "--z", "none",      "--w", "mu(Cu)"};
const std::vector<std::string> kPourbaix{"--x", "pH", "--y", "E", "--z", "none", "--w", "mu(Cu)"};

// The Pourbaix diagram with the ions' log a raised by `shift` above the
// table's -6, as the Python page's notebook chooses it.
std::vector<std::string> PourbaixWithIonsRaisedBy(const std::string& shift) {
    std::vector<std::string> options = kPourbaix;
    options.insert(options.end(), {"--log-a", "Cu2+=" + shift, "--log-a", "CuO2 2-=" + shift});
    return options;
}

// The options of `molvex-cli import` the page names for its entries.
const std::map<std::string, std::vector<std::string>> kImportOptions{
    {"fe-cr-o-entries.json", {"--elements", "Fe,Cr,O", "--limits", "-5,0"}}};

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
    {"kellogg-cu-s-o.md", "cu-s-o.csv", kKellogg, {"Cu", "Cu2S"}, "log p(S2) = -44.10"},
    {"kellogg-cu-s-o.md", "cu-s-o.csv", kKellogg, {"Cu", "Cu2O"}, "log p(O2) = -51.16"},
    {"kellogg-cu-s-o.md", "cu-s-o.csv", kKellogg, {"Cu2S", "Cu2O"}, "log p(S2) = 7.06 + log p(O2)"},
    {"kellogg-cu-s-o.md", "cu-s-o.csv", kKellogg, {"Cu2S", "CuS"}, "log p(S2) = -21.25"},
    {"kellogg-cu-s-o.md", "cu-s-o.csv", kKellogg, {"Cu2O", "CuO"}, "log p(O2) = -39.73"},
    {"kellogg-cu-s-o.md", "cu-s-o.csv", kKellogg, {"CuS", "CuSO4"}, "log p(O2) = -53.28"},
    {"kellogg-cu-s-o.md",
     "cu-s-o.csv",
     kKellogg,
     {"Cu2S", "CuSO4"},
     "log p(S2) = -447.46 - 8 log p(O2)"},
    {"kellogg-cu-s-o.md",
     "cu-s-o.csv",
     kKellogg,
     {"Cu2O", "CuSO4"},
     "log p(S2) = -220.20 - 7/2 log p(O2)"},
    {"kellogg-cu-s-o.md",
     "cu-s-o.csv",
     kKellogg,
     {"CuO", "CuSO4"},
     "log p(S2) = -200.33 - 3 log p(O2)"},
    {"kellogg-cu-s-o.md",
     "cu-s-o.csv",
     kKellogg,
     {"p(SO2) = 1 bar"},
     "log p(S2) = -119.08 - 2 log p(O2)"},
    {"kellogg-cu-s-o.md",
     "cu-s-o.csv",
     kKellogg,
     {"p(SO2) = 1e-10 bar"},
     "log p(S2) = -139.08 - 2 log p(O2)"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"Cu", "Cu2O"}, "E = 0.472 - 0.0592 pH"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"Cu2O", "CuO"}, "E = 0.641 - 0.0592 pH"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"Cu", "Cu2+"}, "E = 0.162"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"Cu2+", "Cu2O"}, "E = -0.148 + 0.0592 pH"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"Cu2+", "CuO"}, "pH = 6.674"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"CuO", "CuO2 2-"}, "pH = 13.050"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"Cu", "CuO2 2-"}, "E = 1.329 - 0.1183 pH"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"O2 (1 bar)"}, "E = 1.229 - 0.0592 pH"},
    {"pourbaix-cu-h2o.md", "cu-h2o.csv", kPourbaix, {"H2 (1 bar)"}, "E = -0.0592 pH"},
    {"imported-ternary.md", "fe-cr-o-entries.json", {}, {"Fe", "Fe3O4"}, "mu(O) = -2.631"},
    {"imported-ternary.md", "fe-cr-o-entries.json", {}, {"Fe3O4", "Fe2O3"}, "mu(O) = -2.029"},
    {"imported-ternary.md", "fe-cr-o-entries.json", {}, {"Cr", "Cr2O3"}, "mu(O) = -3.655"},
    {"imported-ternary.md",
     "fe-cr-o-entries.json",
     {},
     {"Cr2O3", "Cr2FeO4"},
     "mu(Fe) = -2.961 - mu(O)"},
    {"imported-ternary.md",
     "fe-cr-o-entries.json",
     {},
     {"Fe", "Cr2O3", "Cr2FeO4"},
     "mu(Cr) = -1.042"},
    {"python.md", "cu-h2o.csv", PourbaixWithIonsRaisedBy("0"), {"Cu", "Cu2+"}, "E = 0.162"},
    {"python.md", "cu-h2o.csv", PourbaixWithIonsRaisedBy("0"), {"Cu2+", "CuO"}, "pH = 6.674"},
    {"python.md", "cu-h2o.csv", PourbaixWithIonsRaisedBy("2"), {"Cu", "Cu2+"}, "E = 0.221"},
    {"python.md", "cu-h2o.csv", PourbaixWithIonsRaisedBy("2"), {"Cu2+", "CuO"}, "pH = 5.674"},
    {"python.md", "cu-h2o.csv", PourbaixWithIonsRaisedBy("4"), {"Cu", "Cu2+"}, "E = 0.280"},
    {"python.md", "cu-h2o.csv", PourbaixWithIonsRaisedBy("4"), {"Cu2+", "CuO"}, "pH = 4.674"},
    {"python.md", "cu-h2o.csv", PourbaixWithIonsRaisedBy("6"), {"Cu", "Cu2+"}, "E = 0.339"},
    {"python.md", "cu-h2o.csv", PourbaixWithIonsRaisedBy("6"), {"Cu2+", "CuO"}, "pH = 3.674"},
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

// A slope: exact when written as a whole number or a fraction, 1 when not
// written at all.
Stated ReadSlope(const std::string& text) {
    if (text.empty()) return {1, 0};
    const std::size_t bar = text.find('/');
    if (bar != std::string::npos) return {std::stod(text) / std::stod(text.substr(bar + 1)), 0};
    if (text.find('.') == std::string::npos) return {std::stod(text), 0};
    return ReadStated(text);
}

// Y = A + B X, read from the statement.
struct Line {
    std::string Y, X;
    Stated A{0, 0}, B{0, 0};
};

Line ReadLine(const std::string& statement) {
    // "Y = A", "Y = A +|- [B] X", or "Y = [-][B] X" (X begins with no digit).
    static const std::regex form(
        R"(^(.+?) = (?:(-?[0-9.]+)(?: ([+-]) (?:([0-9./]+) )?(.+))?|(-?)(?:([0-9./]+) )?([^0-9 -].*))$)");
    std::smatch match;
    EXPECT_TRUE(std::regex_match(statement, match, form)) << statement;
    Line line{match[1], "", {0, 0}, {0, 0}};
    if (match[2].matched) {
        line.A = ReadStated(match[2]);
        if (!match[3].matched) return line;
        line.X = match[5];
        line.B = ReadSlope(match[4]);
        if (match[3] == "-") line.B.Value = -line.B.Value;
    } else {
        line.X = match[8];
        line.B = ReadSlope(match[7]);
        if (match[6] == "-") line.B.Value = -line.B.Value;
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

std::vector<std::string> WithOptions(std::vector<std::string> args,
                                     const std::vector<std::string>& options) {
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

// The table the statement's example gives: the example itself, or the table
// `molvex-cli import` makes of its entries.
std::string ExampleTable(const std::string& example) {
    const std::string path = MOLVEX_EXAMPLES_DIR "/" + example;
    if (!example.ends_with(".json")) return path;
    const std::string table = TempPath("guide-" + example + ".csv");
    const Outcome imported =
        RunCli(WithOptions({"import", path, "-o", table}, kImportOptions.at(example)));
    EXPECT_EQ(imported.code, kExitOk) << imported.err;
    return table;
}

std::vector<Point> EquilibriumPoints(const std::string& table,
                                     const std::vector<std::string>& options) {
    const Outcome outcome =
        RunCli(WithOptions({"points", table, "--tsv", "--digits", "12"}, options));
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

// "a * X + b * Y + c * W = d", as the drawing conditions write a plane: the
// coefficient of each axis, and d under the name "=".
std::map<std::string, double> ReadPlane(const std::string& equation) {
    std::map<std::string, double> plane;
    const std::size_t equals = equation.rfind(" = ");
    plane["="] = std::stod(equation.substr(equals + 3));
    const std::string terms = equation.substr(0, equals);
    for (std::size_t start = 0; start < terms.size();) {
        const std::size_t plus = std::min(terms.find(" + ", start), terms.size());
        const std::string term = terms.substr(start, plus - start);
        const std::size_t times = term.find(" * ");
        plane[term.substr(times + 3)] = std::stod(term.substr(0, times));
        start = plus + 3;
    }
    return plane;
}

// The two ends of each reference line at the X axis's limits, from the plane
// the drawing conditions (`molvex-cli report`) give for it: the dashed line the
// picture draws, in the columns of the point list.
std::vector<Point> ReferenceLineEnds(const std::string& table,
                                     const std::vector<std::string>& options) {
    const Outcome outcome = RunCli(WithOptions({"report", table}, options));
    EXPECT_EQ(outcome.code, kExitOk) << outcome.err;
    // "X axis:" -> the fields of its line: the slot, label, unit and limits.
    std::map<std::string, std::vector<std::string>> axes;
    std::vector<Point> ends;
    bool in_lines = false;
    std::istringstream out(outcome.out);
    for (std::string text; std::getline(out, text);) {
        const std::vector<std::string> fields = TabFields(text);
        if (text.starts_with("----------")) {
            in_lines = text.find("Reference lines") != std::string::npos;
        } else if (fields.size() == 4 && fields[0].ends_with(" axis:")) {
            axes[fields[0]] = fields;
        } else if (in_lines && fields.size() == 3) {
            std::map<std::string, double> plane = ReadPlane(fields[2]);
            const std::string x = axes.at("X axis:")[1], y = axes.at("Y axis:")[1];
            const std::string limits = axes.at("X axis:")[3];
            for (const double at :
                 {std::stod(limits), std::stod(limits.substr(limits.find(" .. ") + 4))}) {
                Point end;
                end.Meeting = {fields[0]};
                end.Coordinates = {{x, at}, {y, (plane["="] - plane[x] * at) / plane[y]}};
                ends.push_back(end);
            }
            for (const auto& [axis, coefficient] : plane) {
                EXPECT_TRUE(axis == x || axis == y || axis == "=" || coefficient == 0)
                    << fields[0] << " leans on " << axis;
            }
        }
    }
    return ends;
}

std::vector<Point> ComputedPoints(const GuideStatement& statement) {
    const std::string table = ExampleTable(statement.Example);
    std::vector<Point> points = EquilibriumPoints(table, statement.Options);
    const std::vector<Point> ends = ReferenceLineEnds(table, statement.Options);
    points.insert(points.end(), ends.begin(), ends.end());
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
            // Within one unit of each stated number's last digit (and the
            // rounding of the computation where the statement is exact).
            const double tolerance = 1e-9 + line.A.LastDigit + line.B.LastDigit * std::abs(x);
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
