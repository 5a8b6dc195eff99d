/*
 * Reads computed entries and turns them into the rows of a phase table with one chemical-potential
 * axis per element. The input is either a JSON list of entry objects or a CSV with Name, one
 * column per element and Energy. ReadEntryFile picks the format from the first meaningful byte,
 * and each reader either returns every entry or clears them all and gives the first refusal.
 * ImportEntries groups the entries by reduced formula and takes each element's reference energy
 * per atom from its lowest-energy elemental phase. It then writes header rows and one Phase row
 * per kept entry, with energies converted from eV to kJ/mol. Formula text and component order come
 * from ReduceFormula and the electronegativity order.
 */
#include "core/entry_import.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <sstream>
#include <unordered_map>

#include "core/ascii_text.h"
#include "core/data_table.h"
#include "core/json_reader.h"
#include "core/magnitudes.h"
#include "core/number_text.h"
#include "core/system_model.h"

namespace molvex {

namespace {

// ------------------------------------------------------------------ elements

// Pauling electronegativities, by which formulas and the components are
// ordered; the noble gases and the heaviest elements have none and come last.
constexpr double kNone = std::numeric_limits<double>::infinity();

struct Element {
    std::string_view Symbol;
    double Electronegativity;
};

constexpr Element kElements[] = {
    {"H", 2.2},    {"He", kNone}, {"Li", 0.98},  {"Be", 1.57},  {"B", 2.04},   {"C", 2.55},
    {"N", 3.04},   {"O", 3.44},   {"F", 3.98},   {"Ne", kNone}, {"Na", 0.93},  {"Mg", 1.31},
    {"Al", 1.61},  {"Si", 1.9},   {"P", 2.19},   {"S", 2.58},   {"Cl", 3.16},  {"Ar", kNone},
    {"K", 0.82},   {"Ca", 1.0},   {"Sc", 1.36},  {"Ti", 1.54},  {"V", 1.63},   {"Cr", 1.66},
    {"Mn", 1.55},  {"Fe", 1.83},  {"Co", 1.88},  {"Ni", 1.91},  {"Cu", 1.9},   {"Zn", 1.65},
    {"Ga", 1.81},  {"Ge", 2.01},  {"As", 2.18},  {"Se", 2.55},  {"Br", 2.96},  {"Kr", 3.0},
    {"Rb", 0.82},  {"Sr", 0.95},  {"Y", 1.22},   {"Zr", 1.33},  {"Nb", 1.6},   {"Mo", 2.16},
    {"Tc", 1.9},   {"Ru", 2.2},   {"Rh", 2.28},  {"Pd", 2.2},   {"Ag", 1.93},  {"Cd", 1.69},
    {"In", 1.78},  {"Sn", 1.96},  {"Sb", 2.05},  {"Te", 2.1},   {"I", 2.66},   {"Xe", 2.6},
    {"Cs", 0.79},  {"Ba", 0.89},  {"La", 1.1},   {"Ce", 1.12},  {"Pr", 1.13},  {"Nd", 1.14},
    {"Pm", 1.13},  {"Sm", 1.17},  {"Eu", 1.2},   {"Gd", 1.2},   {"Tb", 1.1},   {"Dy", 1.22},
    {"Ho", 1.23},  {"Er", 1.24},  {"Tm", 1.25},  {"Yb", 1.1},   {"Lu", 1.27},  {"Hf", 1.3},
    {"Ta", 1.5},   {"W", 2.36},   {"Re", 1.9},   {"Os", 2.2},   {"Ir", 2.2},   {"Pt", 2.28},
    {"Au", 2.54},  {"Hg", 2.0},   {"Tl", 1.62},  {"Pb", 2.33},  {"Bi", 2.02},  {"Po", 2.0},
    {"At", 2.2},   {"Rn", 2.2},   {"Fr", 0.7},   {"Ra", 0.9},   {"Ac", 1.1},   {"Th", 1.3},
    {"Pa", 1.5},   {"U", 1.38},   {"Np", 1.36},  {"Pu", 1.28},  {"Am", 1.3},   {"Cm", 1.3},
    {"Bk", 1.3},   {"Cf", 1.3},   {"Es", 1.3},   {"Fm", 1.3},   {"Md", 1.3},   {"No", 1.3},
    {"Lr", 1.3},   {"Rf", kNone}, {"Db", kNone}, {"Sg", kNone}, {"Bh", kNone}, {"Hs", kNone},
    {"Mt", kNone}, {"Ds", kNone}, {"Rg", kNone}, {"Cn", kNone}, {"Nh", kNone}, {"Fl", kNone},
    {"Mc", kNone}, {"Lv", kNone}, {"Ts", kNone}, {"Og", kNone}};

// Linear search; it gives null for any symbol not in the table, which is exactly what
// IsElementSymbol tests.
const Element* FindElement(std::string_view symbol) {
    for (const Element& element : kElements) {
        if (element.Symbol == symbol) return &element;
    }
    return nullptr;
}

// Lower electronegativity comes first. Ties, including any two elements without a value (both
// infinite), go by symbol, which makes the order total. Both symbols must be in the table, since
// the lookup results are used directly.
bool ElementOrder(std::string_view a, std::string_view b) {
    const double xa = FindElement(a)->Electronegativity;
    const double xb = FindElement(b)->Electronegativity;
    return xa != xb ? xa < xb : a < b;
}

// Amounts closer than this to a whole number count as whole, as in the
// field's formulas.
constexpr double kAmountTolerance = 1e-8;

// Example: 1.999999999 counts as whole (off by 1e-9), while 1.9999 does not.
bool IsWhole(double amount) { return std::abs(amount - std::round(amount)) < kAmountTolerance; }

// Whole amounts print as integers, and an amount of exactly 1 prints as nothing when omit_one is
// set. Wholeness is tested here with trunc, not round: 2.999999996 is not whole here, rounds to 3
// at eight decimals, prints "3" and so becomes "3.0".
std::string AmountText(double amount, bool omit_one) {
    if (omit_one && amount == 1) return "";
    if (std::abs(amount - std::trunc(amount)) < kAmountTolerance) {
        return std::to_string(static_cast<long long>(std::trunc(amount)));
    }
    // Rounded to 8 decimals and written as Python writes a float.
    std::ostringstream text;
    // 15 significant digits after rounding to eight decimals, so 0.333333333 prints as 0.33333333.
    text.precision(15);
    text << std::round(amount * 1e8) / 1e8;
    std::string shown = text.str();
    // Keeps a rounded non-whole amount from reading like an integer.
    if (shown.find('.') == std::string::npos && shown.find('e') == std::string::npos) shown += ".0";
    return shown;
}

using Amounts = std::vector<std::pair<std::string, double>>;

// Whole amounts reduced by their greatest common divisor; a polyanion (two
// last elements of close electronegativity that share a further factor) in
// brackets.
std::pair<std::string, long long> ReduceWhole(Amounts amounts) {
    // Sorting by ElementOrder first puts the two most electronegative elements last; they are the
    // polyanion candidates.
    std::sort(amounts.begin(), amounts.end(),
              [](const auto& a, const auto& b) { return ElementOrder(a.first, b.first); });
    // Starting the gcd at 0 works because gcd(0, a) is a. If every amount is zero the factor stays
    // 0, and it is set to 1 so the divisions below stay defined.
    long long factor = 0;
    for (const auto& [symbol, amount] : amounts) {
        factor = std::gcd(factor, std::llabs(std::llround(amount)));
    }
    if (factor == 0) factor = 1;
    std::string polyanion;
    const std::size_t n = amounts.size();
    // With at least three elements whose last two differ in electronegativity by less than 1.65,
    // those two, already divided by the common factor, are reduced on their own. An element
    // without a value among them makes the difference infinite or NaN, so no polyanion is formed.
    // Example: Ca 3, P 2, O 8 has factor 1, and P with O gives "PO4" with 2 units, hence
    // "Ca3(PO4)2". Li3PO4 gives "PO4" with 1 unit and stays flat.
    if (n >= 3 && FindElement(amounts[n - 1].first)->Electronegativity -
                          FindElement(amounts[n - 2].first)->Electronegativity <
                      1.65) {
        const Amounts last{{amounts[n - 2].first, amounts[n - 2].second / factor},
                           {amounts[n - 1].first, amounts[n - 1].second / factor}};
        // The recursive call has only two elements, so it cannot recurse again.
        const auto [formula, units] = ReduceWhole(last);
        if (units != 1) polyanion = "(" + formula + ")" + std::to_string(units);
    }
    std::string formula;
    // With a polyanion, the last two elements are written only inside its brackets.
    const std::size_t plain = polyanion.empty() ? n : n - 2;
    for (std::size_t i = 0; i < plain; ++i) {
        formula += amounts[i].first + AmountText(amounts[i].second / factor, true);
    }
    // The factor is the common divisor, the number of formula units the amounts hold: Li 4, O 4
    // gives "LiO" and 4.
    return {formula + polyanion, factor};
}

// The formulas the field writes as molecules: an element's own and the peroxides.
std::string_view SpecialFormula(std::string_view formula) {
    // Matched against the already reduced formula. ReduceFormula halves the unit count whenever
    // this table doubles the formula.
    static const std::pair<std::string_view, std::string_view> special[] = {
        {"LiO", "Li2O2"}, {"NaO", "Na2O2"}, {"KO", "K2O2"}, {"HO", "H2O2"},
        {"CsO", "Cs2O2"}, {"RbO", "Rb2O2"}, {"O", "O2"},    {"N", "N2"},
        {"F", "F2"},      {"Cl", "Cl2"},    {"H", "H2"}};
    for (const auto& [from, to] : special) {
        if (formula == from) return to;
    }
    return {};
}

// ------------------------------------------------------------------ messages

UserMessage AtEntry(const ImportedEntry& entry) {
    // An entry with a negative Index is located by its line alone. EntryOfJson sets Index to the
    // list position, so JSON entries are located by position and line.
    if (entry.Index < 0)
        return UserMessage(MessageKind::Information, msg::kAtLine, {std::to_string(entry.Line)});
    return UserMessage(MessageKind::Information, msg::kAtEntry,
                       {std::to_string(entry.Index), std::to_string(entry.Line)});
}

UserMessage Refused(const char* text, std::vector<std::string> args,
                    std::vector<UserMessage> where) {
    // Every refusal built here is a warning, with the location messages attached.
    return UserMessage(MessageKind::Warning, text, std::move(args), std::move(where));
}

UserMessage AtJson(int index, int line) {
    return UserMessage(MessageKind::Information, msg::kAtEntry,
                       {std::to_string(index), std::to_string(line)});
}

UserMessage AtCsv(int line, int field = 0) {
    // Field 0 stands for the whole line. Fields are counted from 1, with the name as field 1.
    if (field == 0)
        return UserMessage(MessageKind::Information, msg::kAtLine, {std::to_string(line)});
    return UserMessage(MessageKind::Information, msg::kAtLineField,
                       {std::to_string(line), std::to_string(field)});
}

// Thrown inside the readers and caught at their top, so one bad entry stops the whole read.
struct EntryError {
    UserMessage Message;
};

// ------------------------------------------------------------------ JSON

const std::vector<std::string>& UnneededKeys() {
    // Handed to json::Parse as keys whose contents the import does not need.
    static const std::vector<std::string> keys{"structure", "data", "parameters"};
    return keys;
}

double FiniteNumber(const json::Value& value, const char* what, int index) {
    // Non-numbers are refused too; the message names `what` and the line of the value itself.
    if (!value.IsNumber() || !std::isfinite(value.Number)) {
        throw EntryError{Refused(msg::kEntryNumberNotFinite, {what}, {AtJson(index, value.Line)})};
    }
    return value.Number;
}

// One adjustment of a computed entry: its value, or the product that the
// per-atom and per-degree adjustments keep instead.
double AdjustmentValue(const json::Value& adjustment, int index) {
    // "value" wins whenever present. Example: a per-atom adjustment of -0.7 over 4 atoms gives
    // -2.8. A per-degree adjustment multiplies rate, temperature and atom count, and any other
    // shape is refused.
    if (const json::Value* value = adjustment.Find("value")) {
        return FiniteNumber(*value, "correction", index);
    }
    const json::Value* n_atoms = adjustment.Find("n_atoms");
    const json::Value* per_atom = adjustment.Find("adj_per_atom");
    const json::Value* per_degree = adjustment.Find("adj_per_deg");
    const json::Value* temperature = adjustment.Find("temp");
    if (n_atoms && per_atom) {
        return FiniteNumber(*per_atom, "correction", index) *
               FiniteNumber(*n_atoms, "correction", index);
    }
    if (n_atoms && per_degree && temperature) {
        return FiniteNumber(*per_degree, "correction", index) *
               FiniteNumber(*temperature, "correction", index) *
               FiniteNumber(*n_atoms, "correction", index);
    }
    throw EntryError{
        Refused(msg::kEntryNumberNotFinite, {"correction"}, {AtJson(index, adjustment.Line)})};
}

// The correction a computed entry adds to its energy: the sum of its energy
// adjustments when it lists them, otherwise its correction.
double Correction(const json::Value& entry, int index) {
    // When energy_adjustments is present, correction is ignored. An empty adjustment list sums to
    // 0, and with neither key the correction is 0.
    if (const json::Value* adjustments = entry.Find("energy_adjustments")) {
        double sum = 0;
        for (const json::Value& adjustment : adjustments->Items)
            sum += AdjustmentValue(adjustment, index);
        if (!adjustments->IsArray()) {
            throw EntryError{Refused(msg::kEntryNumberNotFinite, {"correction"},
                                     {AtJson(index, adjustments->Line)})};
        }
        return sum;
    }
    if (const json::Value* correction = entry.Find("correction")) {
        return FiniteNumber(*correction, "correction", index);
    }
    return 0;
}

void CheckAmount(const std::string& symbol, double amount,
                 const std::function<UserMessage()>& where) {
    // Checks run in order: unknown symbol, then non-finite, then negative. Zero passes, and the
    // callers drop it.
    if (!IsElementSymbol(symbol)) {
        throw EntryError{
            Refused(msg::kEntryUnknownElement, {ShortenForMessage(symbol)}, {where()})};
    }
    if (!std::isfinite(amount)) {
        throw EntryError{Refused(msg::kEntryNumberNotFinite, {"amount of " + symbol}, {where()})};
    }
    if (amount < 0) throw EntryError{Refused(msg::kEntryAmountNotPositive, {symbol}, {where()})};
}

ImportedEntry EntryOfJson(const json::Value& value, int index) {
    const auto where = [&] { return AtJson(index, value.Line); };
    // Checks run in order: object, known @class (a missing @class is allowed), composition object,
    // energy present and not null, then each amount.
    if (!value.IsObject()) throw EntryError{Refused(msg::kEntryNotObject, {}, {where()})};
    if (const json::Value* type = value.Find("@class")) {
        static const std::string_view known[] = {"PDEntry", "ComputedEntry",
                                                 "ComputedStructureEntry"};
        if (std::find(std::begin(known), std::end(known), type->Text) == std::end(known)) {
            throw EntryError{
                Refused(msg::kEntryClassUnknown, {ShortenForMessage(type->Text)}, {where()})};
        }
    }
    const json::Value* composition = value.Find("composition");
    if (!composition || !composition->IsObject()) {
        throw EntryError{Refused(msg::kEntryWithoutComposition, {}, {where()})};
    }
    const json::Value* energy = value.Find("energy");
    // An energy given as text or another non-number gets past this check and is refused by
    // FiniteNumber below.
    if (!energy || energy->Kind == json::Value::Type::Null) {
        throw EntryError{Refused(msg::kEntryWithoutEnergy, {}, {where()})};
    }
    ImportedEntry entry;
    entry.Index = index;
    entry.Line = value.Line;
    for (const auto& [symbol, amount] : composition->Members) {
        if (!amount.IsNumber()) {
            throw EntryError{Refused(msg::kEntryNumberNotFinite,
                                     {"amount of " + ShortenForMessage(symbol)},
                                     {AtJson(index, amount.Line)})};
        }
        const int line = amount.Line;
        CheckAmount(symbol, amount.Number, [&] { return AtJson(index, line); });
        // Zero amounts are validated but not kept, so an element listed at zero does not become a
        // component.
        if (amount.Number > 0) entry.Composition.emplace_back(symbol, amount.Number);
    }
    // Two finite values can still sum to infinity, hence the second check.
    entry.Energy = FiniteNumber(*energy, "energy", index) + Correction(value, index);
    if (!std::isfinite(entry.Energy)) {
        throw EntryError{Refused(msg::kEntryNumberNotFinite, {"energy"}, {where()})};
    }
    // entry_id is preferred over name. An empty or non-string value falls through to the next key;
    // with neither key the name stays as ImportedEntry leaves it.
    for (const char* key : {"entry_id", "name"}) {
        const json::Value* name = value.Find(key);
        if (name && name->IsString() && !name->Text.empty()) {
            entry.Name = name->Text;
            break;
        }
    }
    return entry;
}

EntryFileContents ReadJsonEntries(std::string_view bytes) {
    EntryFileContents contents;
    json::ParseResult parsed = json::Parse(bytes, UnneededKeys());
    if (!parsed.Root) {
        // On a parse failure, the refusal carries the parser's error text and line.
        contents.Refusal = Refused(msg::kEntryFileNotJson, {parsed.Error}, {AtCsv(parsed.Line)});
        return contents;
    }
    // A list of entries, or an object that holds one under "entries".
    const json::Value* list = &*parsed.Root;
    if (list->IsObject()) {
        // An object without "entries" stays the object itself and is refused below as no list.
        if (const json::Value* entries = list->Find("entries")) list = entries;
    }
    if (!list->IsArray()) {
        contents.Refusal = Refused(msg::kNoEntryList, {}, {});
        return contents;
    }
    try {
        // The first bad entry clears every entry read so far and becomes the refusal, located by
        // its list position.
        contents.Entries.reserve(list->Items.size());
        for (std::size_t i = 0; i < list->Items.size(); ++i) {
            contents.Entries.push_back(EntryOfJson(list->Items[i], static_cast<int>(i)));
        }
    } catch (EntryError& error) {
        contents.Entries.clear();
        contents.Refusal = std::move(error.Message);
    }
    return contents;
}

// ------------------------------------------------------------------ CSV

// The fields of a CSV line, with fields in double quotes as the csv module
// writes them.
std::vector<std::string> CsvFields(std::string_view line) {
    // Starts with one empty field, so an empty line gives one field and each unquoted comma adds
    // one. A quote starts quoting anywhere in a field, and a doubled quote inside quotes stands
    // for one quote: a,"b,""c""" gives a and b,"c".
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                fields.back() += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    // Every field goes through TrimControl after splitting, whether or not it was quoted.
    for (std::string& field : fields) field = std::string(TrimControl(field));
    return fields;
}

bool IsEnergyTitle(std::string_view title) {
    // Either title counts, compared without case.
    return EqualsIgnoringCase(title, "Energy") || EqualsIgnoringCase(title, "Final energy");
}

bool IsEntryCsvHeader(const std::vector<std::string>& titles) {
    // Requires at least Name, one element column and the energy column as the last one.
    return titles.size() >= 3 && EqualsIgnoringCase(titles.front(), "Name") &&
           IsEnergyTitle(titles.back());
}

double CsvNumber(const std::string& text, int line, int field) {
    const auto value = ParseStrictFloat(text);
    if (!value) {
        // This one is an Error, unlike the Warning refusals elsewhere.
        throw EntryError{UserMessage(MessageKind::Error, msg::kInvalidFloat,
                                     {ShortenForMessage(text)}, {AtCsv(line, field)})};
    }
    return *value;
}

EntryFileContents ReadCsvEntries(std::string_view bytes) {
    EntryFileContents contents;
    // The rows are joined back with JoinDataRow and split again by CsvFields, which understands
    // quotes.
    const DataTable lines = SplitDataFile(bytes).Rows;  // only to cut the lines
    std::vector<std::string> titles;
    int header_line = 0;
    try {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Line numbers count from 1 and include blank lines, so messages point at the file's
            // own lines.
            const int line = static_cast<int>(i) + 1;
            const std::string text = JoinDataRow(lines[i]);
            if (TrimControl(text).empty()) continue;
            const std::vector<std::string> fields = CsvFields(text);
            // The first non-blank line must be the header, and every middle field must be an
            // element symbol, reported with its field number.
            if (header_line == 0) {
                if (!IsEntryCsvHeader(fields))
                    throw EntryError{Refused(msg::kEntryCsvHeader, {}, {AtCsv(line)})};
                for (std::size_t k = 1; k + 1 < fields.size(); ++k) {
                    if (!IsElementSymbol(fields[k])) {
                        throw EntryError{Refused(msg::kEntryUnknownElement,
                                                 {ShortenForMessage(fields[k])},
                                                 {AtCsv(line, static_cast<int>(k) + 1)})};
                    }
                }
                titles = fields;
                header_line = line;
                continue;
            }
            // Every data row needs exactly as many fields as the header.
            if (fields.size() != titles.size()) {
                throw EntryError{Refused(
                    msg::kEntryCsvFieldCount,
                    {std::to_string(fields.size()), std::to_string(titles.size())}, {AtCsv(line)})};
            }
            ImportedEntry entry;
            // Index is left as ImportedEntry sets it; only the line is recorded.
            entry.Name = fields.front();
            entry.Line = line;
            for (std::size_t k = 1; k + 1 < fields.size(); ++k) {
                const int field = static_cast<int>(k) + 1;
                const double amount = CsvNumber(fields[k], line, field);
                CheckAmount(titles[k], amount, [&] { return AtCsv(line, field); });
                // As in JSON, zero amounts are validated but dropped.
                if (amount > 0) entry.Composition.emplace_back(titles[k], amount);
            }
            entry.Energy = CsvNumber(fields.back(), line, static_cast<int>(fields.size()));
            contents.Entries.push_back(std::move(entry));
        }
        // A file of blank lines never reaches a header and is refused without a location.
        if (header_line == 0) throw EntryError{Refused(msg::kEntryCsvHeader, {}, {})};
    } catch (EntryError& error) {
        contents.Entries.clear();
        contents.Refusal = std::move(error.Message);
    }
    return contents;
}

// ------------------------------------------------------------------ the table

struct ImportedPhase {
    std::string Name;
    std::vector<double> Coefficients;  // atoms of the reduced formula per component
    double Energy = 0;                 // eV per reduced formula
    // The entry's whole energy over its total atom count. Groups are ordered by this value, and
    // the element references are taken from it.
    double EnergyPerAtom = 0;
    // Points into the entries handed to ImportEntries, which must outlive the phase. It locates an
    // energy refusal.
    const ImportedEntry* Source = nullptr;
};

// Every element that occurs in any entry, each once, in ElementOrder. Zero amounts never reach
// here, because the readers drop them.
std::vector<std::string> ComponentsOf(const std::vector<ImportedEntry>& entries) {
    std::vector<std::string> elements;
    for (const ImportedEntry& entry : entries) {
        for (const auto& [symbol, amount] : entry.Composition) {
            if (std::find(elements.begin(), elements.end(), symbol) == elements.end())
                elements.push_back(symbol);
        }
    }
    std::sort(elements.begin(), elements.end(), ElementOrder);
    return elements;
}

// Entries with any element outside the list are left out of the import.
bool MadeOf(const ImportedEntry& entry, const std::vector<std::string>& elements) {
    return std::all_of(entry.Composition.begin(), entry.Composition.end(), [&](const auto& part) {
        return std::find(elements.begin(), elements.end(), part.first) != elements.end();
    });
}

// Needs a non-empty composition of listed elements, so `at` is found and `atoms` is positive.
// Example: an entry with Li 4, O 4 and energy E reduces to "Li2O2" with 2 units. That gives
// coefficients 2 and 2, Energy E/2 and EnergyPerAtom E/8.
ImportedPhase PhaseOf(const ImportedEntry& entry, const std::vector<std::string>& elements) {
    const ReducedFormula reduced = ReduceFormula(entry.Composition);
    ImportedPhase phase;
    phase.Name = reduced.Formula;
    phase.Coefficients.assign(elements.size(), 0);
    double atoms = 0;
    for (const auto& [symbol, amount] : entry.Composition) {
        const auto at = std::find(elements.begin(), elements.end(), symbol) - elements.begin();
        phase.Coefficients[static_cast<std::size_t>(at)] += amount / reduced.Units;
        atoms += amount;
    }
    phase.Energy = entry.Energy / reduced.Units;
    phase.EnergyPerAtom = entry.Energy / atoms;
    phase.Source = &entry;
    return phase;
}

bool IsElemental(const ImportedPhase& phase) {
    // Elemental means exactly one positive coefficient.
    return std::count_if(phase.Coefficients.begin(), phase.Coefficients.end(),
                         [](double c) { return c > 0; }) == 1;
}

// The phases by name, lowest energy per atom first within a name, names in
// the order they first occur.
std::vector<std::vector<ImportedPhase>> GroupedPhases(const std::vector<ImportedEntry>& entries,
                                                      const std::vector<std::string>& elements) {
    std::vector<std::vector<ImportedPhase>> groups;
    // Maps a formula to its index in `groups`, so groups keep first-occurrence order while lookup
    // stays constant time.
    std::unordered_map<std::string, std::size_t> group_of;
    for (const ImportedEntry& entry : entries) {
        if (entry.Composition.empty() || !MadeOf(entry, elements)) continue;
        ImportedPhase phase = PhaseOf(entry, elements);
        const auto [it, added] = group_of.try_emplace(phase.Name, groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(std::move(phase));
    }
    for (auto& group : groups) {
        // stable_sort keeps file order among equal energies per atom, so on a tie the earlier
        // entry is the one kept.
        std::stable_sort(group.begin(), group.end(),
                         [](const ImportedPhase& a, const ImportedPhase& b) {
                             return a.EnergyPerAtom < b.EnergyPerAtom;
                         });
    }
    return groups;
}

// The shortest text that reads back as the same double.
std::string Number(double value) { return json::NumberText(value); }

DataRow Row(std::initializer_list<std::string> first, const std::vector<std::string>& rest = {}) {
    // The given leading fields, usually the key, followed by `rest`.
    DataRow row(first);
    row.insert(row.end(), rest.begin(), rest.end());
    return row;
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? separator : "") + items[i];
    return text;
}

}  // namespace

bool IsElementSymbol(std::string_view symbol) { return FindElement(symbol) != nullptr; }

// Amounts within 1e-8 of zero are dropped first; with none left, the result is a default
// ReducedFormula.
ReducedFormula ReduceFormula(const std::vector<std::pair<std::string, double>>& composition) {
    Amounts amounts;
    for (const auto& part : composition) {
        if (std::abs(part.second) > kAmountTolerance) amounts.push_back(part);
    }
    if (amounts.empty()) return {};
    const bool whole = std::all_of(amounts.begin(), amounts.end(),
                                   [](const auto& p) { return IsWhole(p.second); });
    // If any amount is fractional nothing is reduced. The elements are sorted and written with
    // every amount, ones included, and units are 1: Li 0.5 and O 0.25 give "Li0.5O0.25".
    if (!whole) {
        std::sort(amounts.begin(), amounts.end(),
                  [](const auto& a, const auto& b) { return ElementOrder(a.first, b.first); });
        std::string formula;
        for (const auto& [symbol, amount] : amounts) formula += symbol + AmountText(amount, false);
        return {formula, 1};
    }
    // Nearly whole amounts are rounded to exact whole numbers before the gcd.
    for (auto& part : amounts) part.second = std::round(part.second);
    auto [formula, factor] = ReduceWhole(amounts);
    double units = static_cast<double>(factor);
    // Example: H 2, O 2 reduces to "HO" with factor 2, which becomes "H2O2" with 1 unit. O 4 gives
    // "O2" with 2 units, and a lone O 1 gives "O2" with 0.5 units.
    if (const std::string_view special = SpecialFormula(formula); !special.empty()) {
        formula = std::string(special);
        units /= 2;
    }
    return {formula, units};
}

EntryFileContents ReadEntryFile(std::string_view bytes) {
    std::size_t first = 0;
    // Skips these three leading bytes if present, then whitespace and control bytes. A '[' or '{'
    // next means JSON, which gets the text from there on. Anything else, empty input included,
    // goes to the CSV reader with the bytes unchanged.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") first = 3;
    while (first < bytes.size() && static_cast<unsigned char>(bytes[first]) <= ' ') ++first;
    if (first < bytes.size() && (bytes[first] == '[' || bytes[first] == '{')) {
        return ReadJsonEntries(bytes.substr(first));
    }
    return ReadCsvEntries(bytes);
}

bool IsEntryCsv(const DataTable& rows) {
    // True only when the first non-blank row is an entry header and no row starts with a field
    // that KeyOfField recognizes. This tells an entry CSV apart from a table with keyed rows.
    const auto first = std::find_if(rows.begin(), rows.end(), [](const DataRow& row) {
        return !TrimControl(JoinDataRow(row)).empty();
    });
    if (first == rows.end() || !IsEntryCsvHeader(CsvFields(JoinDataRow(*first)))) return false;
    return std::none_of(rows.begin(), rows.end(), [](const DataRow& row) {
        return !row.empty() && KeyOfField(row[0]) != DataKey::None;
    });
}

EntryImportResult ImportEntries(const std::vector<ImportedEntry>& entries,
                                const EntryImportOptions& options) {
    EntryImportResult result;
    // Each refusal empties the rows and the phase count, so a refusal never comes with a partial
    // table. The lambda returns a copy of `result`.
    auto refuse = [&result](UserMessage message) {
        result.Rows.clear();
        result.Phases = 0;
        result.Refusal = std::move(message);
        return result;
    };
    if (entries.empty()) return refuse(Refused(msg::kNoEntries, {}, {}));
    for (const std::string& element : options.Elements) {
        if (!IsElementSymbol(element))
            return refuse(Refused(msg::kEntryUnknownElement, {ShortenForMessage(element)}, {}));
    }
    // Equal lower and upper limits would leave every axis without a range.
    if (options.Limits && options.Limits->first == options.Limits->second) {
        return refuse(Refused(msg::kImportLimitsIdentical, {}, {}));
    }
    // Elements given in the options keep their given order; otherwise the components are used in
    // ElementOrder.
    const std::vector<std::string> elements =
        options.Elements.empty() ? ComponentsOf(entries) : options.Elements;
    const auto groups = GroupedPhases(entries, elements);
    // Fewer than two elements is refused too, even when entries match.
    if (groups.empty() || elements.size() < 2) {
        return refuse(Refused(msg::kNoEntriesWithElements, {Joined(elements, ", ")}, {}));
    }

    // The reference of each element: its lowest energy per atom.
    std::vector<std::optional<double>> reference(elements.size());
    // Only each group's lowest-energy entry is looked at, and only when it is elemental.
    for (const auto& group : groups) {
        const ImportedPhase& best = group.front();
        if (!IsElemental(best)) continue;
        const auto at = std::find_if(best.Coefficients.begin(), best.Coefficients.end(),
                                     [](double c) { return c > 0; }) -
                        best.Coefficients.begin();
        reference[static_cast<std::size_t>(at)] = best.EnergyPerAtom;
    }
    // References are needed for formal potentials and for default limits placed around them. Only
    // absolute potentials with explicit limits do without, and otherwise an element with no
    // elemental entry is refused.
    const bool need_references = !options.Absolute || !options.Limits;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (need_references && !reference[i])
            return refuse(Refused(msg::kNoElementalEntry, {elements[i]}, {}));
    }

    std::vector<std::string> labels, lower, upper;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        labels.push_back("mu(" + elements[i] + ")");
        // Absolute potentials without explicit limits shift each axis's default range by that
        // element's reference: an O reference of -4.9 eV puts the O axis at -4.9 plus each default
        // bound. With explicit limits the offset is 0, and every axis gets the same range.
        const double offset = options.Absolute && !options.Limits ? *reference[i] : 0;
        const auto [low, high] =
            options.Limits.value_or(std::pair{kDefaultLowerPotentialEV, kDefaultUpperPotentialEV});
        lower.push_back(Number(offset + low));
        upper.push_back(Number(offset + high));
    }
    // The first row is free text describing the import.
    std::vector<std::string> counts{
        "Imported from " + (options.Source.empty() ? std::string("entries") : options.Source),
        std::to_string(entries.size()) + " entries",
        options.Absolute ? "absolute chemical potentials in eV"
                         : "formal chemical potentials in eV (elements at 0)",
        options.AllEntries ? "every entry a phase" : "the lowest-energy entry of each formula",
        "energies in kJ/mol (1 eV = " + Number(kKJPerEV) + " kJ/mol)"};
    DataTable& rows = result.Rows;
    rows.push_back(counts);
    rows.push_back(Row({"Version", "3"}));
    rows.push_back(Row({"Dimension", std::to_string(elements.size())}));
    rows.push_back(Row({"T", Number(options.Temperature)}));
    rows.push_back(Row({"Tvariability", "0"}));
    rows.push_back(Row({"DiagramName", Joined(elements, "-")}));
    rows.push_back(Row({"AxisType"}, std::vector<std::string>(elements.size(), "eV")));
    rows.push_back(Row({"AxisLabel"}, labels));
    rows.push_back(Row({"CompositionLabel"}, elements));
    rows.push_back(Row({"LowerLimit"}, lower));
    rows.push_back(Row({"UpperLimit"}, upper));

    for (const auto& group : groups) {
        // Without AllEntries, only the first of each group is kept, which is the one with the
        // lowest energy per atom.
        const std::size_t kept = options.AllEntries ? group.size() : 1;
        for (std::size_t k = 0; k < kept; ++k) {
            const ImportedPhase& phase = group[k];
            double energy = phase.Energy;
            // Formal potentials subtract each element's reference times its atoms per reduced
            // formula. Example: Li2O at -14.3 eV with references Li -1.9 and O -4.9 gives -14.3 +
            // 3.8 + 4.9 = -5.6 eV.
            if (!options.Absolute) {
                for (std::size_t i = 0; i < elements.size(); ++i) {
                    energy -= phase.Coefficients[i] * *reference[i];
                }
            }
            const double kj = energy * kKJPerEV;
            // Refused when CheckMagnitude rejects the energy in kJ/mol; the message points at the
            // source entry.
            if (auto refusal = CheckMagnitude(Quantity::Energy, kj)) {
                return refuse(Refused(msg::kEntryEnergyTooLarge, {FormatGeneral(kj, 5)},
                                      {AtEntry(*phase.Source)}));
            }
            std::vector<std::string> fields{
                options.AllEntries ? phase.Name + "#" + std::to_string(k + 1) : phase.Name};
            for (double c : phase.Coefficients) fields.push_back(Number(c));
            fields.push_back(Number(kj));
            rows.push_back(Row({"Phase"}, fields));
            ++result.Phases;
        }
    }
    // Counts every entry that passed the element filter, whatever AllEntries keeps, so it can
    // exceed Phases.
    result.EntriesUsed =
        static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const ImportedEntry& e) {
            return !e.Composition.empty() && MadeOf(e, elements);
        }));
    return result;
}

EntryImportResult ImportEntryFile(std::string_view bytes, const EntryImportOptions& options) {
    // A read refusal is passed on with no rows; otherwise the options apply as in ImportEntries.
    EntryFileContents contents = ReadEntryFile(bytes);
    if (contents.Refusal) {
        EntryImportResult result;
        result.Refusal = std::move(contents.Refusal);
        return result;
    }
    return ImportEntries(contents.Entries, options);
}

}  // namespace molvex
