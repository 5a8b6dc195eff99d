#include "core/data_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/ascii_text.h"
#include "core/magnitudes.h"
#include "core/number_text.h"

namespace molvex {

namespace {

// What ends reading: a field that is not a number, a number out of range, or
// a check of the table that fails. Thrown from deep inside a row and caught
// once, in ReadDataTable.
struct ReadError {
    UserMessage Message;
};

// Lists under a message show this many items; a table of thousands of rows
// should not give a box of thousands of lines.
constexpr std::size_t kListedItems = 10;

UserMessage Detail(const char* text, std::vector<std::string> args) {
    return UserMessage(MessageKind::Information, text, std::move(args));
}
UserMessage AtLine(int line) { return Detail(msg::kAtLine, {std::to_string(line)}); }
UserMessage AtField(int line, int field) {
    return Detail(msg::kAtLineField, {std::to_string(line), std::to_string(field)});
}
UserMessage NoRow(const char* key) { return Detail(msg::kNoRowWithKey, {key}); }

UserMessage With(UserMessage message, std::vector<UserMessage> details) {
    for (UserMessage& detail : details) message.Details.push_back(std::move(detail));
    return message;
}

// Appends `items` to `message` as details, at most kListedItems of them.
void AppendListed(UserMessage& message, std::vector<UserMessage> items) {
    const std::size_t shown = std::min(items.size(), kListedItems);
    for (std::size_t i = 0; i < shown; ++i) message.Details.push_back(std::move(items[i]));
    if (items.size() > shown) {
        message.Details.push_back(
            Detail(msg::kMoreNotShown, {std::to_string(items.size() - shown)}));
    }
}

// One row of the table and the line it is on (1-based, as the data grid
// numbers its rows). `needed` is the number of fields the row must have, for
// the message when it is shorter.
class RowReader {
public:
    RowReader(const DataRow& row, int line, int needed = 2)
        : row_(row), line_(line), needed_(needed) {}

    int Line() const { return line_; }
    int FieldCount() const { return static_cast<int>(row_.size()); }
    std::string Text(int field) const {
        const std::size_t index = static_cast<std::size_t>(field - 1);
        return index < row_.size() ? std::string(TrimControl(row_[index])) : std::string();
    }
    double Float(int field) const {
        const std::string text = Text(field);
        if (auto value = ParseStrictFloat(text)) return *value;
        throw ReadError{Located(
            UserMessage(MessageKind::Error, msg::kInvalidFloat, {ShortenForMessage(text)}), field)};
    }
    // A number that must also lie within the quantity's bound.
    double Number(int field, Quantity quantity) const {
        const double value = Float(field);
        if (auto refusal = CheckMagnitude(quantity, value, Text(field))) {
            throw ReadError{Located(*refusal, field)};
        }
        return value;
    }
    int Integer(int field) const {
        const std::string text = Text(field);
        if (auto value = ParseStrictInteger(text)) return *value;
        throw ReadError{Located(
            UserMessage(MessageKind::Error, msg::kInvalidInteger, {ShortenForMessage(text)}),
            field)};
    }
    std::optional<double> OptionalFloat(int field) const { return ParseStrictFloat(Text(field)); }
    DataKey Key() const { return KeyOfField(row_.empty() ? std::string_view() : row_[0]); }

    // `message` with the line and field it concerns, and, when the field lies
    // beyond the row's end, how many fields the row has.
    UserMessage Located(UserMessage message, int field) const {
        message.Details.push_back(AtField(line_, field));
        if (field > FieldCount()) {
            message.Details.push_back(
                Detail(msg::kRowTooShort, {std::to_string(FieldCount()), std::to_string(needed_)}));
        }
        return message;
    }

private:
    const DataRow& row_;
    int line_;
    int needed_;
};

// The line of the last row with a key, or 0 when there is none.
struct Header {
    int PhaseRows = 0;
    double Version = 0;
    int Dimension = 0;
    double T = -1;
    std::string TText;  // as written, for a message
    int TVariability = 0;
    int VersionLine = 0, DimensionLine = 0, TLine = 0, TVariabilityLine = 0;
};

int LineOf(std::size_t index) { return static_cast<int>(index) + 1; }

Header ReadHeader(const DataTable& rows) {
    Header header;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const RowReader reader(rows[index], LineOf(index));
        switch (reader.Key()) {
            case DataKey::Phase: ++header.PhaseRows; break;
            case DataKey::Version:
                header.Version = reader.Float(2);
                header.VersionLine = reader.Line();
                break;
            case DataKey::Dimension:
                header.Dimension = reader.Integer(2);
                header.DimensionLine = reader.Line();
                break;
            case DataKey::T:
                header.T = reader.Float(2);
                header.TText = reader.Text(2);
                header.TLine = reader.Line();
                break;
            case DataKey::TVariability:
                header.TVariability = reader.Integer(2);
                header.TVariabilityLine = reader.Line();
                break;
            default: break;
        }
    }
    return header;
}

// The row's field 2, or the note that the table has no such row.
UserMessage WhereSet(int line, const char* key) { return line > 0 ? AtField(line, 2) : NoRow(key); }

// The first failing check of the header, or nothing.
std::optional<UserMessage> CheckHeader(const Header& header) {
    auto warning = [](const char* text, UserMessage where) {
        return UserMessage(MessageKind::Warning, text, {}, {std::move(where)});
    };
    if (header.PhaseRows == 0) return UserMessage(MessageKind::Warning, msg::kNoPhaseData);
    if (header.Version > 3) {
        return warning(msg::kNewerVersionRequired, AtField(header.VersionLine, 2));
    }
    // A dimension beyond kMaxDimension would only exhaust memory.
    if (header.Dimension < 2 || header.Dimension > kMaxDimension) {
        return warning(msg::kDimensionNotSet, WhereSet(header.DimensionLine, "Dimension"));
    }
    if (header.T < 0) return warning(msg::kTemperatureNotSet, WhereSet(header.TLine, "T"));
    if (auto refusal = CheckMagnitude(Quantity::Temperature, header.T, header.TText)) {
        return With(*refusal, {AtField(header.TLine, 2)});
    }
    if (header.TVariability < 0 || header.TVariability > 2) {
        return warning(msg::kTVariabilityNotSet, AtField(header.TVariabilityLine, 2));
    }
    return std::nullopt;
}

struct AxisRows {
    explicit AxisRows(int dimension)
        : Types(dimension, AxisType::EnergyKJ),
          Labels(dimension),
          CompositionLabels(dimension),
          Lower(dimension, 0.0),
          Upper(dimension, 0.0) {}
    std::vector<AxisType> Types;
    std::vector<std::string> Labels, CompositionLabels;
    std::vector<double> Lower, Upper;
    // The texts of the limits as written, and the lines of the last rows (0: none).
    std::vector<std::string> LowerTexts, UpperTexts;
    int TypeLine = 0, LowerLine = 0, UpperLine = 0;
    // Fields of the last AxisType row whose code is none of the known ones.
    std::vector<UserMessage> UnknownCodes;
};

// The fields a phase row needs: name, coefficients, dG0, and with
// temperature-dependent data dS0 or dH0.
int PhaseFieldsNeeded(const Header& header) {
    return header.Dimension + 3 + (header.TVariability > 0 ? 1 : 0);
}

// Field D+4 of a phase row in modes 1 and 2. A missing or empty field says
// which column the mode needs.
double TemperatureColumn(const RowReader& reader, const Header& header) {
    const int field = header.Dimension + 4;
    const Quantity quantity = header.TVariability == 1 ? Quantity::Entropy : Quantity::Energy;
    try {
        return reader.Number(field, quantity);
    } catch (ReadError& error) {
        if (reader.Text(field).empty()) {
            std::vector<UserMessage>& details = error.Message.Details;
            // The note on the mode says more than the row's length.
            if (details.size() > 1) details.pop_back();
            details.push_back(
                Detail(msg::kTVariabilityColumnMissing,
                       {std::to_string(header.TVariability),
                        header.TVariability == 1 ? "dS0" : "dH0", std::to_string(field)}));
        }
        throw;
    }
}

// The fields a phase row and a reference line share: coefficients, the
// standard data by the mode, and the field that may hold a log activity.
struct ReactionFields {
    std::vector<double> Coefficients;
    double DeltaG0 = 0, DeltaH0 = 0, DeltaS0 = 0;
    int LogAField = 0;
};

// Nothing when the data cannot hold at T = 0 K.
std::optional<ReactionFields> ReadReactionFields(const RowReader& reader, const Header& header) {
    const int d = header.Dimension;
    std::vector<double> coef(d);
    for (int i = 0; i < d; ++i) coef[i] = reader.Number(3 + i, Quantity::Coefficient);
    const double d_g0 = reader.Number(d + 3, Quantity::Energy);
    double d_h0 = d_g0, d_s0 = 0;
    int log_a_field = d + 4;
    if (header.TVariability == 1) {
        d_s0 = TemperatureColumn(reader, header) / 1000;
        d_h0 = d_g0 + header.T * d_s0;
        log_a_field = d + 5;
    } else if (header.TVariability == 2) {
        d_h0 = TemperatureColumn(reader, header);
        if (header.T == 0) return std::nullopt;
        d_s0 = (d_h0 - d_g0) / header.T;
        log_a_field = d + 5;
    }
    return ReactionFields{coef, d_g0, d_h0, d_s0, log_a_field};
}

// The log activity of a row's log-a field: an empty field, or one that is
// not a number, counts as 0.
double OptionalLogA(const RowReader& reader, int field) {
    return reader.OptionalFloat(field) ? reader.Number(field, Quantity::LogA) : 0;
}

// The phase's row. Returns false when the data cannot hold at T = 0 K.
bool AddPhaseRow(const RowReader& reader, const Header& header, SystemModel& system) {
    const auto fields = ReadReactionFields(reader, header);
    if (!fields) return false;
    const double log_a_offset = header.Version >= 2.1 ? OptionalLogA(reader, fields->LogAField) : 0;
    system.AddPhase(reader.Text(2), fields->Coefficients, fields->DeltaG0, fields->DeltaH0,
                    fields->DeltaS0, log_a_offset);
    return true;
}

// A reference line's row; its log a is read whatever the version.
bool AddReferenceLineRow(const RowReader& reader, const Header& header, SystemModel& system) {
    const auto fields = ReadReactionFields(reader, header);
    if (!fields) return false;
    system.AddReferenceLine(reader.Text(2), fields->Coefficients, fields->DeltaG0, fields->DeltaH0,
                            fields->DeltaS0, OptionalLogA(reader, fields->LogAField));
    return true;
}

bool IsKnownAxisTypeCode(std::string_view code) {
    return code == "kJ" || code == "logA" || code == "p" || code == "pL" || code == "E" ||
           code == "eV";
}

void ReadAxisTypes(const RowReader& reader, AxisRows& axes) {
    axes.TypeLine = reader.Line();
    axes.UnknownCodes.clear();
    for (std::size_t i = 0; i < axes.Types.size(); ++i) {
        const int field = static_cast<int>(i) + 2;
        const std::string code = reader.Text(field);
        axes.Types[i] = AxisTypeOfCode(code);
        if (!IsKnownAxisTypeCode(code)) {
            axes.UnknownCodes.push_back(Detail(
                msg::kAtLineFieldText,
                {std::to_string(reader.Line()), std::to_string(field), ShortenForMessage(code)}));
        }
    }
}

void ReadTextFields(const RowReader& reader, std::vector<std::string>& into) {
    for (std::size_t i = 0; i < into.size(); ++i) into[i] = reader.Text(static_cast<int>(i) + 2);
}

// The limits are checked against their bound once the axis types are known.
void ReadLimitFields(const RowReader& reader, std::vector<double>& into,
                     std::vector<std::string>& texts, int& line) {
    texts.assign(into.size(), std::string());
    for (std::size_t i = 0; i < into.size(); ++i) {
        into[i] = reader.Float(static_cast<int>(i) + 2);
        texts[i] = reader.Text(static_cast<int>(i) + 2);
    }
    line = reader.Line();
}

// The phase names that more than one row uses, each with its lines.
std::optional<UserMessage> DuplicateNames(const std::vector<std::pair<std::string, int>>& phases) {
    std::vector<std::pair<std::string, std::vector<int>>> names;  // in the order of first use
    std::unordered_map<std::string, std::size_t> index_of;
    for (const auto& [name, line] : phases) {
        const auto [it, added] = index_of.try_emplace(name, names.size());
        if (added) names.push_back({name, {}});
        names[it->second].second.push_back(line);
    }
    std::vector<UserMessage> repeated;
    for (const auto& [name, lines] : names) {
        if (lines.size() < 2) continue;
        std::string list;
        for (std::size_t i = 0; i < lines.size() && i < kListedItems; ++i) {
            list += (i > 0 ? ", " : "") + std::to_string(lines[i]);
        }
        if (lines.size() > kListedItems) list += ", \u2026";
        repeated.push_back(Detail(msg::kPhaseNameOnLines, {ShortenForMessage(name), list}));
    }
    if (repeated.empty()) return std::nullopt;
    UserMessage message(MessageKind::Warning, msg::kDuplicatePhaseNames);
    AppendListed(message, std::move(repeated));
    return message;
}

// Why SetAxis refused axis i, as the reader reports it.
DataTableResult AxisRefusal(const Header& header, const AxisRows& axes, int i) {
    DataTableResult result;
    const int field = i + 2;
    if (axes.Lower[i] == axes.Upper[i]) {
        result.Messages.push_back(UserMessage(
            MessageKind::Warning, msg::kIdenticalLimits, {},
            {axes.LowerLine > 0 ? AtField(axes.LowerLine, field) : NoRow("LowerLimit"),
             axes.UpperLine > 0 ? AtField(axes.UpperLine, field) : NoRow("UpperLimit")}));
    }
    if (header.T == 0 &&
        (axes.Types[i] == AxisType::LogA || axes.Types[i] == AxisType::MinusLogA)) {
        result.Messages.push_back(
            UserMessage(MessageKind::Warning, msg::kLogAAxesAtTZero, {},
                        {AtField(axes.TypeLine, field), AtField(header.TLine, 2)}));
    }
    return result;
}

DataTableResult ReadTable(const DataTable& rows, RandomSeed seed) {
    const Header header = ReadHeader(rows);
    if (auto failure = CheckHeader(header)) {
        DataTableResult result;
        result.Messages.push_back(std::move(*failure));
        return result;
    }

    auto system = std::make_unique<SystemModel>(header.Dimension, header.T, seed);
    system->SetTemperatureDependent(header.TVariability > 0);
    AxisRows axes(header.Dimension);
    std::vector<std::pair<std::string, int>> phase_lines;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const int line = LineOf(index);
        const DataKey key = RowReader(rows[index], line).Key();
        const int needed = key == DataKey::Phase || key == DataKey::Line ? PhaseFieldsNeeded(header)
                                                                         : header.Dimension + 1;
        const RowReader reader(rows[index], line, needed);
        switch (key) {
            case DataKey::DiagramName: system->SetDiagramName(reader.Text(2)); break;
            case DataKey::Line:
            case DataKey::Phase:
                if (!(key == DataKey::Phase ? AddPhaseRow : AddReferenceLineRow)(reader, header,
                                                                                 *system)) {
                    DataTableResult result;
                    result.Messages.push_back(UserMessage(
                        MessageKind::Warning, msg::kTZeroWithTVariable, {}, {AtLine(line)}));
                    return result;
                }
                if (key == DataKey::Phase) phase_lines.push_back({reader.Text(2), line});
                break;
            case DataKey::AxisType: ReadAxisTypes(reader, axes); break;
            case DataKey::AxisLabel: ReadTextFields(reader, axes.Labels); break;
            case DataKey::CompositionLabel: ReadTextFields(reader, axes.CompositionLabels); break;
            case DataKey::LowerLimit:
                ReadLimitFields(reader, axes.Lower, axes.LowerTexts, axes.LowerLine);
                break;
            case DataKey::UpperLimit:
                ReadLimitFields(reader, axes.Upper, axes.UpperTexts, axes.UpperLine);
                break;
            default: break;
        }
    }
    for (int i = 0; i < header.Dimension; ++i) {
        const Quantity quantity = QuantityOfAxis(axes.Types[i]);
        const std::pair<int, const std::vector<std::string>*> limit_rows[] = {
            {axes.LowerLine, &axes.LowerTexts}, {axes.UpperLine, &axes.UpperTexts}};
        for (const auto& [line, texts] : limit_rows) {
            if (line == 0) continue;  // 0, the default, is within every bound
            const double value = ParseStrictFloat((*texts)[i]).value_or(0);
            if (auto refusal = CheckMagnitude(quantity, value, (*texts)[i])) {
                DataTableResult result;
                result.Messages.push_back(With(*refusal, {AtField(line, i + 2)}));
                return result;
            }
        }
        if (system->SetAxis(i, axes.Types[i], axes.Labels[i], axes.CompositionLabels[i],
                            axes.Lower[i], axes.Upper[i])) {
            return AxisRefusal(header, axes, i);
        }
    }
    DataTableResult result;
    // What was read as the format says, but perhaps not as meant.
    if (axes.TypeLine == 0) {
        result.Messages.push_back(UserMessage(MessageKind::Warning, msg::kNoAxisTypeRow));
    } else if (!axes.UnknownCodes.empty()) {
        UserMessage message(MessageKind::Warning, msg::kUnknownAxisTypeCodes);
        AppendListed(message, axes.UnknownCodes);
        result.Messages.push_back(std::move(message));
    }
    if (auto duplicates = DuplicateNames(phase_lines)) result.Messages.push_back(*duplicates);
    result.System = std::move(system);
    return result;
}

}  // namespace

DataKey KeyOfField(std::string_view field) {
    static const std::array<std::pair<std::string_view, DataKey>, 14> keys{{
        {"Phase", DataKey::Phase},
        {"Version", DataKey::Version},
        {"Dimension", DataKey::Dimension},
        {"T", DataKey::T},
        {"Tvariability", DataKey::TVariability},
        {"Tvariable", DataKey::TVariability},
        {"DiagramName", DataKey::DiagramName},
        {"AxisType", DataKey::AxisType},
        {"AxisLabel", DataKey::AxisLabel},
        {"Axis", DataKey::AxisLabel},
        {"CompositionLabel", DataKey::CompositionLabel},
        {"LowerLimit", DataKey::LowerLimit},
        {"UpperLimit", DataKey::UpperLimit},
        {"Line", DataKey::Line},
    }};
    const std::string_view trimmed = TrimControl(field);
    for (const auto& [name, key] : keys) {
        if (EqualsIgnoringCase(trimmed, name)) return key;
    }
    return DataKey::None;
}

AxisType AxisTypeOfCode(std::string_view field) {
    const std::string_view code = TrimControl(field);
    if (code == "kJ") return AxisType::EnergyKJ;
    if (code == "logA") return AxisType::LogA;
    if (code == "p" || code == "pL") return AxisType::MinusLogA;
    if (code == "E") return AxisType::PotentialV;
    if (code == "eV") return AxisType::EnergyEV;
    return AxisType::LogA;
}

DataTableResult ReadDataTable(const DataTable& rows, RandomSeed seed) {
    try {
        return ReadTable(rows, seed);
    } catch (const ReadError& error) {
        DataTableResult result;
        result.Messages.push_back(error.Message);
        return result;
    }
}

}  // namespace molvex
