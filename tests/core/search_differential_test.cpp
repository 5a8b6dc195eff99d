// The vertex search against the enumeration of every combination, on
// thousands of random systems and on the kept corpus: both paths must leave
// the same points, lines, planes, polygons, BSP pieces, messages, flags and
// random shifts, bit for bit, after every pass and after a slider step.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>

#include "core/fast_search.h"
#include "core/notifier.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/random_diagram.h"
#include "tests/core/tree_from_the_root.h"
#include "tests/support/generated_systems.h"

namespace molvex {
namespace {

class RecordingNotifier : public Notifier {
public:
    void Notify(const UserMessage& message) override { Messages += message.English() + "\n"; }
    std::string Messages;
};

std::string Hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

template <typename T>
std::unordered_map<const T*, int> IndexOf(const std::vector<std::unique_ptr<T>>& list) {
    std::unordered_map<const T*, int> index;
    for (std::size_t i = 0; i < list.size(); ++i) index[list[i].get()] = static_cast<int>(i);
    return index;
}

std::string Shifts(const SystemModel& s) {
    std::string shifts = "shifts";
    for (const Phase* entry : s.CalcList()) shifts += ' ' + Hex(entry->RandomShift());
    return shifts + '\n';
}

// The shifts the generator gives next, which show how far it has run. Drawing
// them replaces the shifts of the pass: nothing may be described after it.
std::string NextShifts(SystemModel& s) {
    s.RandomizePhases();
    return "next " + Shifts(s);
}

// Which label positions a description lists. A phase without points keeps
// the label position it had, by design.
enum class Labels { OfEveryPhase, OfPhasesWithPoints };

// Everything a pass leaves behind, one item per line, numbers exact.
std::string DescribePass(const SystemModel& s, Labels labels) {
    std::unordered_map<const Phase*, int> slot;
    for (int i = 0; i < static_cast<int>(s.CalcList().size()); ++i) slot[s.CalcList()[i]] = i;
    const auto point = IndexOf(s.Points());
    const auto line = IndexOf(s.Lines());
    const auto plane = IndexOf(s.Planes());
    std::ostringstream out;
    out << "flags retry " << s.Stages().RetryPass << " energies " << s.Stages().EnergiesChanged
        << " order " << s.Stages().OrderChanged << '\n'
        << Shifts(s);
    for (const auto& p : s.Points()) {
        out << "point";
        for (const Phase* member : p->Entries) out << ' ' << slot.at(member);
        out << ' ' << Hex(p->X) << ' ' << Hex(p->Y) << ' ' << Hex(p->Z) << ' ' << Hex(p->W) << '\n';
    }
    for (const auto& l : s.Lines()) {
        out << "line";
        for (const Phase* member : l->Entries) out << ' ' << slot.at(member);
        out << " :";
        for (const EquilibriumPoint* p : l->Points) out << ' ' << point.at(p);
        out << '\n';
    }
    for (const auto& pl : s.Planes()) {
        out << "plane " << slot.at(pl->Entries[0]) << ' ' << slot.at(pl->Entries[1]) << " points";
        for (const EquilibriumPoint* p : pl->Points) out << ' ' << point.at(p);
        out << " lines";
        for (const EquilibriumLine* l : pl->Lines) out << ' ' << line.at(l);
        out << " polygon";
        for (const EquilibriumPoint* p : pl->Polygon) out << ' ' << point.at(p);
        for (double c : pl->Center) out << ' ' << Hex(c);
        for (double c : pl->Normal) out << ' ' << Hex(c);
        out << ' ' << Hex(pl->PlaneConst) << ' ' << Hex(pl->NormalLength) << '\n';
    }
    for (int i = kFirstPhaseSlot; i < static_cast<int>(s.CalcList().size()); ++i) {
        const Phase& phase = *s.CalcList()[i];
        out << "phase " << i << " points";
        for (const EquilibriumPoint* p : phase.Points()) out << ' ' << point.at(p);
        out << " planes";
        for (const EquilibriumPlane* pl : phase.Planes()) out << ' ' << plane.at(pl);
        if (labels == Labels::OfEveryPhase || !phase.Points().empty()) {
            out << " label";
            for (double c : phase.LabelPosition()) out << ' ' << Hex(c);
        }
        out << '\n';
    }
    for (const PlacedPiece& placed : PiecesFromTheRoot(s)) {
        const BspPiece* piece = placed.Piece;
        out << "piece " << piece->PlaneIndex << ' ' << placed.Parent << ' ' << placed.Front;
        for (const BspVertex& v : piece->Vertices) {
            out << ' ' << Hex(v.Pos[0]) << ' ' << Hex(v.Pos[1]) << ' ' << Hex(v.Pos[2]) << ' '
                << v.IsEdge;
        }
        out << '\n';
    }
    return out.str();
}

using VerdictCounts = std::map<SearchVerdict, int>;

// The passes of one drawing (again at once when a pass asks for it), then a
// slider step (a new activity of one phase) and its passes; the trace of it all.
std::string RunPath(const DiagramRecipe& recipe, SearchMode mode, VerdictCounts* verdicts) {
    auto system = BuildSystem(recipe);
    RecordingNotifier notifier;
    system->SetNotifier(&notifier);
    system->SetSearch(mode);
    std::string trace;
    auto draw = [&] {
        for (int pass = 0; pass < 3; ++pass) {
            if (verdicts) ++(*verdicts)[FastEquilibriumSearch(SnapshotCalcList(*system)).Verdict];
            system->ComputeEquilibria();
            trace += "-- pass\n" + DescribePass(*system, Labels::OfEveryPhase);
            if (!system->Stages().RetryPass) break;
        }
    };
    draw();
    if (!system->DiagramPhases().empty()) {
        Phase& moved = system->DiagramPhaseAt(recipe.ShiftSeed % system->DiagramPhases().size());
        moved.SetLogA(moved.LogA() + 0.75);
        draw();
    }
    trace += "-- messages\n" + notifier.Messages;
    return trace + NextShifts(*system);
}

// The first line where two traces part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool more_a = static_cast<bool>(std::getline(sa, la));
        const bool more_b = static_cast<bool>(std::getline(sb, lb));
        if (!more_a && !more_b) return "none";
        if (la != lb || more_a != more_b) {
            return "line " + std::to_string(n) + "\n reference: " + la + "\n fast:      " + lb;
        }
    }
}

void ExpectSamePaths(const DiagramRecipe& recipe, const std::string& label,
                     VerdictCounts* verdicts) {
    const std::string reference = RunPath(recipe, SearchMode::Reference, nullptr);
    const std::string fast = RunPath(recipe, SearchMode::Fast, verdicts);
    if (reference == fast) return;
    ADD_FAILURE() << label << ": the searches differ at " << FirstDifference(reference, fast)
                  << "\nKeep this case in tests/data/search_corpus:\n"
                  << RecipeText(recipe);
}

struct Family {
    const char* Name;
    RecipeStyle Style;
    int Count;
};

// Every family draws its own seeds, so families can be added without changing
// the cases of the others.
void CheckFamily(const Family& family, std::uint32_t seed_base, double min_vouched) {
    VerdictCounts verdicts;
    for (int i = 0; i < family.Count; ++i) {
        const std::uint32_t seed = seed_base + static_cast<std::uint32_t>(i) * 7919u;
        ExpectSamePaths(RandomRecipe(seed, family.Style),
                        std::string(family.Name) + " seed " + std::to_string(seed), &verdicts);
    }
    int total = 0;
    std::string summary;
    for (const auto& [verdict, count] : verdicts) {
        total += count;
        summary += std::string(" ") + SearchVerdictText(verdict) + " " + std::to_string(count);
    }
    // A comparison in which the vertex search always gave up would prove
    // nothing: most passes must be its own.
    EXPECT_GE(verdicts[SearchVerdict::Vouched], min_vouched * total)
        << family.Name << ":" << summary;
    std::printf("%s:%s\n", family.Name, summary.c_str());
}

TEST(SearchDifferential, TwoDimensional) {
    CheckFamily({"2D", {.Display = 2, .MinPhases = 15, .MaxPhases = 60, .LogAxes = true}, 400}, 1,
                0.95);
}

TEST(SearchDifferential, ThreeDimensional) {
    CheckFamily({"3D", {.Display = 3, .MinPhases = 8, .MaxPhases = 35, .LogAxes = true}, 400}, 2,
                0.95);
}

TEST(SearchDifferential, FourDimensional) {
    CheckFamily({"4D", {.Display = 4, .MinPhases = 6, .MaxPhases = 20}, 300}, 3, 0.95);
}

// Many phases of close compositions just off a smooth bowl: points where
// nearly parallel planes meet, and neighbours that miss being stable by little.
TEST(SearchDifferential, CrowdedNearlyStablePhases) {
    for (int display = 2; display <= 4; ++display) {
        const RecipeStyle style{.Display = display,
                                .MinPhases = display == 4 ? 12 : 30,
                                .MaxPhases = display == 4 ? 18 : 60,
                                .MaxCoef = display == 4 ? 6 : 20,
                                .Noise = 0.001};
        CheckFamily({"crowded", style, 150}, 60 + display, 0.9);
    }
}

TEST(SearchDifferential, Parameters) {
    CheckFamily({"3D, two parameters", {.Display = 3, .MaxPhases = 30, .Params = 2}, 200}, 4, 0.9);
    CheckFamily({"4D, one parameter", {.Display = 4, .MaxPhases = 16, .Params = 1}, 150}, 5, 0.9);
}

TEST(SearchDifferential, AlwaysShowAndExcludedPhases) {
    for (int display = 2; display <= 4; ++display) {
        const RecipeStyle style{.Display = display,
                                .MaxPhases = display == 4 ? 16 : 30,
                                .Excluded = 0.15,
                                .AlwaysShow = 0.15};
        CheckFamily({"always show, excluded", style, 150}, 10 + display, 0.9);
    }
}

TEST(SearchDifferential, DuplicatedAndParallelPhases) {
    for (int display = 2; display <= 4; ++display) {
        const int most = display == 4 ? 16 : 30;
        // Twins differ only by their random shifts: many passes meet ties.
        CheckFamily({"twins", {.Display = display, .MaxPhases = most, .Twins = 0.1}, 150},
                    20 + display, 0.3);
        CheckFamily({"parallel", {.Display = display, .MaxPhases = most, .Parallel = 0.15}, 150},
                    30 + display, 0.9);
    }
}

// A row pasted many times: the copies differ only by their random shifts,
// which are too close to keep them apart, so nearly every pass meets ties or
// lines of more than two points; the vertex search must still answer itself.
TEST(SearchDifferential, RowPastedManyTimes) {
    for (int display = 2; display <= 4; ++display) {
        for (int copies : {3, 40}) {
            const RecipeStyle style{.Display = display,
                                    .MinPhases = 6,
                                    .MaxPhases = display == 4 ? 12 : 20,
                                    .Copies = copies,
                                    .Excluded = 0.05,
                                    .AlwaysShow = 0.05};
            CheckFamily({"pasted row", style, display == 4 ? 40 : 60},
                        70 + 10 * display + static_cast<std::uint32_t>(copies), 0.9);
        }
    }
}

TEST(SearchDifferential, PhasesNowhereStable) {
    for (int display = 2; display <= 4; ++display) {
        const RecipeStyle style{
            .Display = display, .MaxPhases = display == 4 ? 16 : 30, .Unstable = 0.4};
        CheckFamily({"unstable", style, 150}, 40 + display, 0.9);
    }
}

// Compounds of few compositions, many of them the same, with whole-number
// energies and a share of planes through one point with whole coordinates. At
// the lowest corner of the box what is left of the region is far finer than
// rounding reach, and often nothing at all (an empty diagram); inside the box
// a crowd of planes meets at one vertex.
TEST(SearchDifferential, PlanesThroughOnePoint) {
    for (int display = 2; display <= 4; ++display) {
        for (const bool corner : {true, false}) {
            const RecipeStyle style{.Display = display,
                                    .MinPhases = display == 4 ? 30 : 60,
                                    .MaxPhases = display == 4 ? 50 : 120,
                                    .Twins = 0.1,
                                    .MaxCoef = display == 4 ? 2 : 3,
                                    .ThroughPoint = 0.15,
                                    .PointAtCorner = corner};
            CheckFamily({corner ? "through the lowest corner" : "through a point inside", style,
                         display == 4 ? 30 : 60},
                        90 + 2 * display + (corner ? 1 : 0), 0.9);
        }
    }
}

TEST(SearchDifferential, UserCutPlanes) {
    CheckFamily({"3D, one cut", {.Display = 3, .MaxPhases = 30, .UserCuts = 1}, 200}, 50, 0.9);
    CheckFamily({"4D, one cut", {.Display = 4, .MaxPhases = 18, .UserCuts = 1}, 200}, 51, 0.9);
    CheckFamily({"4D, two cuts", {.Display = 4, .MaxPhases = 18, .UserCuts = 2}, 200}, 52, 0.9);
}

// Cases kept because the searches once parted on them, or because they take
// the paths that random systems seldom take.
TEST(SearchDifferential, KeptCorpus) {
    const std::filesystem::path folder = MOLVEX_SEARCH_CORPUS_DIR;
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        ExpectSamePaths(ParseRecipe(text.str()), entry.path().filename().string(), nullptr);
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

TEST(SearchDifferential, RecipesSurviveTheirText) {
    const DiagramRecipe recipe =
        RandomRecipe(99, {.Display = 4, .Params = 1, .UserCuts = 2, .AlwaysShow = 0.3});
    EXPECT_EQ(RecipeText(ParseRecipe(RecipeText(recipe))), RecipeText(recipe));
    EXPECT_THROW(ParseRecipe("something else\n"), std::runtime_error);
}

// A pass hands out the points, lines, planes and pieces of the pass before
// again: nothing of theirs may show through. A slider step that changes how
// many there are must leave what the same step leaves on a fresh model.
TEST(ReusedPass, LeavesWhatAPassOnAFreshModelLeaves) {
    struct Case {
        int Dimension, Phases;
        std::uint32_t Seed;
        double LogA;
    };
    for (const Case& c :
         {Case{3, 60, 11, -3}, Case{4, 40, 12, -3}, Case{4, 40, 13, 2}, Case{4, 120, 14, -1}}) {
        const auto used = MakeGeneratedSystem(c.Dimension, c.Phases, c.Seed);
        UpdateModelStages(*used);
        const auto fresh = MakeGeneratedSystem(c.Dimension, c.Phases, c.Seed);
        for (SystemModel* system : {used.get(), fresh.get()}) {
            system->DiagramPhaseAt(c.Dimension + 1).SetLogA(c.LogA);
            UpdateModelStages(*system);
        }
        ASSERT_FALSE(used->Planes().empty());
        // Only what the pass made is compared: not the label positions that
        // phases without points keep from before.
        std::string used_trace = DescribePass(*used, Labels::OfPhasesWithPoints);
        used_trace += NextShifts(*used);
        std::string fresh_trace = DescribePass(*fresh, Labels::OfPhasesWithPoints);
        fresh_trace += NextShifts(*fresh);
        EXPECT_EQ(used_trace, fresh_trace)
            << c.Dimension << "D, " << c.Phases << " phases, seed " << c.Seed;
    }
}

}  // namespace
}  // namespace molvex
