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

#include "tests/support/generated_systems.h"
#include "core/fast_search.h"
#include "core/notifier.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/random_diagram.h"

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

// Everything a pass leaves behind, one item per line, numbers exact.
std::string DescribePass(TMolvexSystem& s) {
    std::unordered_map<const TPhase*, int> slot;
    for (int i = 0; i < static_cast<int>(s.pCalcPhase.size()); ++i) slot[s.pCalcPhase[i]] = i;
    const auto point = IndexOf(s.EqPntList);
    const auto line = IndexOf(s.EqLineList);
    const auto plane = IndexOf(s.EqPlaneList);
    std::ostringstream out;
    out << "flags retry " << s.RetryCalc << " energies " << s.EnergiesChanged << " order "
        << s.OrderChanged << "\nshifts";
    for (const TPhase* entry : s.pCalcPhase) out << ' ' << Hex(entry->RandomShift);
    std::mt19937 generator = s.Random;
    out << " next " << generator() << '\n';
    for (const auto& p : s.EqPntList) {
        out << "point";
        for (const TPhase* member : p->Phase) out << ' ' << slot.at(member);
        out << ' ' << Hex(p->X) << ' ' << Hex(p->Y) << ' ' << Hex(p->Z) << ' ' << Hex(p->W) << '\n';
    }
    for (const auto& l : s.EqLineList) {
        out << "line";
        for (const TPhase* member : l->Phase) out << ' ' << slot.at(member);
        out << " :";
        for (const TEqPoint* p : l->EqPntList) out << ' ' << point.at(p);
        out << '\n';
    }
    for (const auto& pl : s.EqPlaneList) {
        out << "plane " << slot.at(pl->Phase[0]) << ' ' << slot.at(pl->Phase[1]) << " points";
        for (const TEqPoint* p : pl->EqPntList) out << ' ' << point.at(p);
        out << " lines";
        for (const TEqLine* l : pl->EqLineList) out << ' ' << line.at(l);
        out << " polygon";
        for (const TEqPoint* p : pl->Polygon) out << ' ' << point.at(p);
        for (double c : pl->Center) out << ' ' << Hex(c);
        for (double c : pl->Normal) out << ' ' << Hex(c);
        out << ' ' << Hex(pl->PlaneConst) << ' ' << Hex(pl->NormalLength) << '\n';
    }
    for (int i = kFirstPhaseSlot; i < static_cast<int>(s.pCalcPhase.size()); ++i) {
        const TPhase& phase = *s.pCalcPhase[i];
        out << "phase " << i << " points";
        for (const TEqPoint* p : phase.EqPntList) out << ' ' << point.at(p);
        out << " planes";
        for (const TEqPlane* pl : phase.EqPlaneList) out << ' ' << plane.at(pl);
        out << " label";
        for (double c : phase.LabelPos) out << ' ' << Hex(c);
        out << '\n';
    }
    for (const auto& piece : s.BSPPolygons) {
        out << "piece " << piece->PlaneIndex << ' ' << piece->ParentIndex << ' '
            << piece->FrontIndex << ' ' << piece->BackIndex;
        for (const TPntInBSPPolygon& v : piece->Vertices) {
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
    system->MessageNotifier = &notifier;
    system->EquilibriumSearch = mode;
    std::string trace;
    auto draw = [&] {
        for (int pass = 0; pass < 3; ++pass) {
            if (verdicts) ++(*verdicts)[FastEquilibriumSearch(SnapshotCalcList(*system)).Verdict];
            system->ComputeEquilibria();
            trace += "-- pass\n" + DescribePass(*system);
            if (!system->RetryCalc) break;
        }
    };
    draw();
    if (!system->pDiaChemPhase.empty()) {
        TPhase& moved = *system->pDiaChemPhase[recipe.ShiftSeed % system->pDiaChemPhase.size()];
        moved.SetLogA(moved.LogA + 0.75);
        draw();
    }
    return trace + "-- messages\n" + notifier.Messages;
}

// The first line where two traces part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(sa, la));
        const bool moreB = static_cast<bool>(std::getline(sb, lb));
        if (!moreA && !moreB) return "none";
        if (la != lb || moreA != moreB) {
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
void CheckFamily(const Family& family, std::uint32_t seedBase, double minVouched) {
    VerdictCounts verdicts;
    for (int i = 0; i < family.Count; ++i) {
        const std::uint32_t seed = seedBase + static_cast<std::uint32_t>(i) * 7919u;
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
    EXPECT_GE(verdicts[SearchVerdict::Vouched], minVouched * total)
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

TEST(SearchDifferential, PhasesNowhereStable) {
    for (int display = 2; display <= 4; ++display) {
        const RecipeStyle style{
            .Display = display, .MaxPhases = display == 4 ? 16 : 30, .Unstable = 0.4};
        CheckFamily({"unstable", style, 150}, 40 + display, 0.9);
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
        for (TMolvexSystem* system : {used.get(), fresh.get()}) {
            system->pDiaChemPhase[c.Dimension + 1]->SetLogA(c.LogA);
            UpdateModelStages(*system);
            // A phase without points keeps the label position it had, by
            // design: only what the pass made is compared.
            for (TPhase* phase : system->pDiaChemPhase) {
                if (phase->EqPntList.empty()) phase->LabelPos = {};
            }
        }
        ASSERT_FALSE(used->EqPlaneList.empty());
        EXPECT_EQ(DescribePass(*used), DescribePass(*fresh))
            << c.Dimension << "D, " << c.Phases << " phases, seed " << c.Seed;
    }
}

}  // namespace
}  // namespace molvex
