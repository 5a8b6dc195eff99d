#include "core/data_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "core/ascii_text.h"
#include "core/number_text.h"

namespace molvex {

namespace {

// A field that should hold a number but does not; ends reading with an error box.
struct ConversionError {
    UserMessage Message;
};

class RowReader {
public:
    explicit RowReader(const DataRow& row) : row_(row) {}

    std::string Text(int field) const {
        const std::size_t index = static_cast<std::size_t>(field - 1);
        return index < row_.size() ? std::string(TrimControl(row_[index])) : std::string();
    }
    double Float(int field) const {
        const std::string text = Text(field);
        if (auto value = ParseStrictFloat(text)) return *value;
        throw ConversionError{{MessageKind::Error, msg::kInvalidFloat, {text}}};
    }
    int Integer(int field) const {
        const std::string text = Text(field);
        if (auto value = ParseStrictInteger(text)) return *value;
        throw ConversionError{{MessageKind::Error, msg::kInvalidInteger, {text}}};
    }
    double FloatOrZero(int field) const { return ParseStrictFloat(Text(field)).value_or(0); }
    DataKey Key() const { return KeyOfField(row_.empty() ? std::string_view() : row_[0]); }

private:
    const DataRow& row_;
};

struct Header {
    int PhaseRows = 0;
    double Version = 0;
    int Dimension = 0;
    double T = -1;
    int TVariability = 0;
};

Header ReadHeader(const DataTable& rows) {
    Header header;
    for (const DataRow& row : rows) {
        const RowReader reader(row);
        switch (reader.Key()) {
            case DataKey::Phase: ++header.PhaseRows; break;
            case DataKey::Version: header.Version = reader.Float(2); break;
            case DataKey::Dimension: header.Dimension = reader.Integer(2); break;
            case DataKey::T: header.T = reader.Float(2); break;
            case DataKey::TVariability: header.TVariability = reader.Integer(2); break;
            default: break;
        }
    }
    return header;
}

// The first failing check of the header, or null.
const char* CheckHeader(const Header& header) {
    if (header.PhaseRows == 0) return msg::kNoPhaseData;
    if (header.Version > 3) return msg::kNewerVersionRequired;
    // A dimension beyond kMaxDimension would only exhaust memory.
    if (header.Dimension < 2 || header.Dimension > kMaxDimension) return msg::kDimensionNotSet;
    if (header.T < 0) return msg::kTemperatureNotSet;
    if (header.TVariability < 0 || header.TVariability > 2) return msg::kTVariabilityNotSet;
    return nullptr;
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
};

// The phase's row. Returns false when the data cannot hold at T = 0 K.
bool AddPhaseRow(const RowReader& reader, const Header& header, SystemModel& system) {
    const int d = header.Dimension;
    std::vector<double> coef(d);
    for (int i = 0; i < d; ++i) coef[i] = reader.Float(3 + i);
    const double d_g0 = reader.Float(d + 3);
    double d_h0 = d_g0, d_s0 = 0;
    int log_a_field = d + 4;
    if (header.TVariability == 1) {
        d_s0 = reader.Float(d + 4) / 1000;
        d_h0 = d_g0 + header.T * d_s0;
        log_a_field = d + 5;
    } else if (header.TVariability == 2) {
        d_h0 = reader.Float(d + 4);
        if (header.T == 0) return false;
        d_s0 = (d_h0 - d_g0) / header.T;
        log_a_field = d + 5;
    }
    const double log_a_offset = header.Version >= 2.1 ? reader.FloatOrZero(log_a_field) : 0;
    system.AddPhase(reader.Text(2), coef, d_g0, d_h0, d_s0, log_a_offset);
    return true;
}

void ReadTextFields(const RowReader& reader, std::vector<std::string>& into) {
    for (std::size_t i = 0; i < into.size(); ++i) into[i] = reader.Text(static_cast<int>(i) + 2);
}

void ReadNumberFields(const RowReader& reader, std::vector<double>& into) {
    for (std::size_t i = 0; i < into.size(); ++i) into[i] = reader.Float(static_cast<int>(i) + 2);
}

DataTableResult Failure(MessageKind kind, const char* text) {
    DataTableResult result;
    result.Messages.push_back({kind, text, {}});
    return result;
}

DataTableResult ReadTable(const DataTable& rows, RandomSeed seed) {
    const Header header = ReadHeader(rows);
    if (const char* failure = CheckHeader(header)) return Failure(MessageKind::Warning, failure);

    auto system = std::make_unique<SystemModel>(header.Dimension, header.T, seed);
    system->SetTemperatureDependent(header.TVariability > 0);
    AxisRows axes(header.Dimension);
    for (const DataRow& row : rows) {
        const RowReader reader(row);
        switch (reader.Key()) {
            case DataKey::DiagramName: system->SetDiagramName(reader.Text(2)); break;
            case DataKey::Phase:
                if (!AddPhaseRow(reader, header, *system)) {
                    return Failure(MessageKind::Warning, msg::kTZeroWithTVariable);
                }
                break;
            case DataKey::AxisType:
                for (int i = 0; i < header.Dimension; ++i) {
                    axes.Types[i] = AxisTypeOfCode(reader.Text(i + 2));
                }
                break;
            case DataKey::AxisLabel: ReadTextFields(reader, axes.Labels); break;
            case DataKey::CompositionLabel: ReadTextFields(reader, axes.CompositionLabels); break;
            case DataKey::LowerLimit: ReadNumberFields(reader, axes.Lower); break;
            case DataKey::UpperLimit: ReadNumberFields(reader, axes.Upper); break;
            default: break;
        }
    }
    for (int i = 0; i < header.Dimension; ++i) {
        if (system->SetAxis(i, axes.Types[i], axes.Labels[i], axes.CompositionLabels[i],
                            axes.Lower[i], axes.Upper[i])) {
            continue;
        }
        DataTableResult result;
        if (axes.Lower[i] == axes.Upper[i]) {
            result.Messages.push_back({MessageKind::Warning, msg::kIdenticalLimits, {}});
        }
        if (header.T == 0 &&
            (axes.Types[i] == AxisType::LogA || axes.Types[i] == AxisType::MinusLogA)) {
            result.Messages.push_back({MessageKind::Warning, msg::kLogAAxesAtTZero, {}});
        }
        return result;
    }
    DataTableResult result;
    result.System = std::move(system);
    return result;
}

}  // namespace

DataKey KeyOfField(std::string_view field) {
    static const std::array<std::pair<std::string_view, DataKey>, 13> keys{{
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
    } catch (const ConversionError& error) {
        DataTableResult result;
        result.Messages.push_back(error.Message);
        return result;
    }
}

}  // namespace molvex
