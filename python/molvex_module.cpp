// The Python module `molvex`: data tables and computed entries in, diagrams
// out as numpy arrays, reports and pictures. Every step goes through the
// same core calls as the command line: the set-up layer for the choices,
// the stage pipeline for the computation, the domains and drawing conditions
// for the data, the image export for the pictures. The heavy work runs
// without the GIL, so that separate diagrams compute on several threads at
// once.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "build_date.h"
#include "core/code_page.h"
#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/domains.h"
#include "core/drawing_conditions.h"
#include "core/entry_import.h"
#include "core/json_reader.h"
#include "core/magnitudes.h"
#include "core/notifier.h"
#include "core/number_text.h"
#include "core/painter.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "render/headless_app.h"
#include "render/image_export.h"

namespace py = pybind11;

namespace molvex::python {

namespace {

// ------------------------------------------------------------ messages

// The program's messages end their lines with CR LF, as the window shows them.
std::string PlainLines(std::string text) {
    for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;) text.erase(pos, 1);
    return text;
}

// Issues a UserWarning for each text, pointing at the caller's line.
void Warn(const std::vector<std::string>& warnings) {
    for (const std::string& text : warnings) {
        if (PyErr_WarnEx(PyExc_UserWarning, text.c_str(), 2) < 0) throw py::error_already_set();
    }
}

[[noreturn]] void RaiseOSError(const std::string& text) {
    PyErr_SetString(PyExc_OSError, text.c_str());
    throw py::error_already_set();
}

// What a piece of work done without the GIL hands back: a refusal to raise,
// warnings to issue, once the GIL is held again.
struct Outcome {
    std::optional<std::string> ValueProblem;    // ValueError
    std::optional<std::string> RuntimeProblem;  // RuntimeError
    std::vector<std::string> Warnings;

    void RaiseOrWarn() const {
        Warn(Warnings);
        if (ValueProblem) throw py::value_error(*ValueProblem);
        if (RuntimeProblem) throw std::runtime_error(*RuntimeProblem);
    }
};

// The computation's messages, held until they can be issued as warnings.
class CollectingNotifier : public Notifier {
public:
    void Notify(const UserMessage& message) override {
        messages_.push_back(PlainLines(message.English()));
    }
    std::vector<std::string> Take() { return std::exchange(messages_, {}); }

private:
    std::vector<std::string> messages_;
};

// ------------------------------------------------------------ the table

// A path as Python names it (str, bytes or os.PathLike), as the bytes the
// system takes, never re-encoded.
std::string PathBytes(const py::object& path) {
    const py::module_ os = py::module_::import("os");
    return py::bytes(os.attr("fsencode")(path));
}

std::string PathText(const py::object& path) {
    return py::str(py::module_::import("os").attr("fsdecode")(path));
}

// The table's bytes as UTF-8 text: decoded from `encoding`, or taken as they
// are for UTF-8, with a warning where they are not sound text.
std::string DecodedTable(const std::string& bytes, const std::optional<std::string>& encoding,
                         const std::string& name, Outcome& outcome) {
    if (!encoding || IsUtf8Name(*encoding)) {
        if (const std::size_t line = FirstInvalidUtf8Line(bytes); line != 0) {
            outcome.Warnings.push_back(name + " is not UTF-8 (line " + std::to_string(line) + ")" +
                                       (encoding ? ""
                                                 : "; name its encoding, such as "
                                                   "encoding=\"cp1252\" or \"cp932\""));
        }
        return bytes;
    }
    DecodedText decoded = DecodeToUtf8(bytes, *encoding);
    if (decoded.InvalidSequences > 0) {
        outcome.Warnings.push_back(
            name + ": " + std::to_string(decoded.InvalidSequences) +
            (decoded.InvalidSequences == 1 ? " byte sequence is" : " byte sequences are") +
            " not " + *encoding + " and read as U+FFFD (the first on line " +
            std::to_string(decoded.FirstInvalidLine) + ")");
    }
    return std::move(decoded.Text);
}

// Reads the rows as a model, as every command does before its choices: the
// reader's refusal (with where it was found) or its warnings go to `outcome`.
std::unique_ptr<SystemModel> ReadModel(const DataTable& rows, std::uint32_t seed,
                                       Outcome& outcome) {
    DataTableResult result = ReadDataTable(rows, RandomSeed::Of(seed));
    std::vector<std::string> texts;
    for (const UserMessage& message : result.Messages) {
        texts.push_back(PlainLines(message.EnglishWithDetails()));
    }
    if (result.System) {
        outcome.Warnings.insert(outcome.Warnings.end(), texts.begin(), texts.end());
    } else {
        std::string refusal;
        for (const std::string& text : texts) refusal += (refusal.empty() ? "" : "\n") + text;
        outcome.ValueProblem = refusal;
    }
    return std::move(result.System);
}

// ------------------------------------------------------------ the diagram

// What choose() takes: the set-up layer's choices and the axis labels given
// once they are made.
struct Setup {
    DiagramChoices Choices;
    std::vector<std::pair<std::string, std::string>> Labels;  // axis, new label
};

// A model with the messages its computation raises.
struct Computed {
    std::unique_ptr<CollectingNotifier> Messages = std::make_unique<CollectingNotifier>();
    std::unique_ptr<SystemModel> Model;
    bool UpToDate = false;
};

// Applies the choices to a model fresh from the table, as the axis page and
// the command line apply them, then the labels; false, with the problem in
// `outcome`, when one is refused.
bool ApplySetup(SystemModel& model, const Setup& setup, Outcome& outcome) {
    if (const auto problem = ApplyDiagramChoices(model, setup.Choices)) {
        outcome.ValueProblem = PlainLines(problem->Text());
        return false;
    }
    for (const auto& [axis, label] : setup.Labels) {
        const auto index = LabelledAxis(model, axis);
        if (!index) {
            outcome.ValueProblem = "no axis '" + axis + "' to label";
            return false;
        }
        RelabelAxis(model, *index, label);
    }
    return true;
}

// A fresh model of rows that were read before (their messages given then)
// with the choices applied; nothing when a choice is refused.
std::unique_ptr<SystemModel> SetUpModel(const DataTable& rows, std::uint32_t seed,
                                        const Setup& setup, Outcome& outcome) {
    auto model = ReadDataTable(rows, RandomSeed::Of(seed)).System;
    if (!ApplySetup(*model, setup, outcome)) return nullptr;
    return model;
}

// Brings a set-up model up to date; refusals and messages go to `outcome`.
bool Compute(Computed& computed, bool bound_projection, Outcome& outcome) {
    if (computed.UpToDate) return true;
    SystemModel& model = *computed.Model;
    model.SetNotifier(computed.Messages.get());
    if (bound_projection) BoundProjectionAxis(model);
    const auto problem = ComputeToTheEnd(model);
    outcome.Warnings = computed.Messages->Take();
    if (problem) {
        (problem->What == ComputeProblem::Kind::PersistentTie ? outcome.RuntimeProblem
                                                              : outcome.ValueProblem) =
            problem->Text();
        return false;
    }
    if (model.Points().empty()) {
        outcome.Warnings.push_back(
            std::string("the diagram is empty: no equilibrium point lies within the axis limits") +
            (model.UserCutPlaneCount() > 0 ? " and on the cut planes" : ""));
    }
    computed.UpToDate = true;
    return true;
}

// Fonts, images and vector files need a Qt application. The first picture
// makes one without a display (unless the process has one already); it lives
// as long as the process, so that no picture outlives it.
void EnsureQtApplication() {
    static std::once_flag made;
    std::call_once(made, [] {
        if (QCoreApplication::instance() == nullptr) new HeadlessGuiApp();
    });
}

// Enhanced metafiles go through a library that keeps its objects in one table
// for the whole process: one is written at a time.
std::mutex& MetafileMutex() {
    static std::mutex mutex;
    return mutex;
}

struct PictureRequest {
    int Width = kDefaultPictureWidth;
    int Height = kDefaultPictureHeight;
    bool Caption = true;
};

PictureRequest PictureOf(const std::pair<int, int>& size, bool caption) {
    const auto [width, height] = size;
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
        throw py::value_error("size takes (width, height) in pixels, each from 1 to " +
                              std::to_string(kMaxPictureSide));
    }
    return {width, height, caption};
}

class Diagram {
public:
    Diagram(std::shared_ptr<const DataTable> rows, std::uint32_t seed,
            std::unique_ptr<SystemModel> model)
        : rows_(std::move(rows)), seed_(seed) {
        shown_.Model = std::move(model);
    }

    // Applies a whole set of choices to a fresh model of the table; the
    // diagram keeps its old choices when one is refused.
    void Choose(Setup setup) {
        Outcome outcome;
        {
            py::gil_scoped_release unlocked;
            auto model = SetUpModel(*rows_, seed_, setup, outcome);
            if (model) {
                std::lock_guard lock(mutex_);
                setup_ = std::move(setup);
                shown_ = Computed{};
                shown_.Model = std::move(model);
                bounded_.reset();
            }
        }
        outcome.RaiseOrWarn();
    }

    void View(std::optional<int> azimuth, std::optional<int> elevation,
              std::optional<std::vector<double>> zoom, std::optional<bool> grid) {
        if (zoom && (zoom->size() != 3 || !std::all_of(zoom->begin(), zoom->end(), [](double v) {
                         return IsWithinBound(Quantity::Zoom, v);
                     }))) {
            const MagnitudeBound bound = BoundOf(Quantity::Zoom);
            throw py::value_error("zoom takes three factors (x, y, z), each of a size from " +
                                  FormatGeneral(bound.SmallestNonZero) + " to " +
                                  FormatGeneral(bound.Largest));
        }
        std::lock_guard lock(mutex_);
        SystemModel& model = *shown_.Model;
        if (azimuth) model.SetAzimuth(*azimuth);
        if (elevation) model.SetElevation(*elevation);
        if (zoom) {
            for (int i = 0; i < 3; ++i) model.SetZoom(i, (*zoom)[i]);
        }
        if (grid) {
            DrawingStyle style = model.Style();
            style.ShowGrid = *grid;
            model.SetStyle(style);
        }
    }

    // The equilibrium points as the point list shows them (PointsJson's
    // choice of points and names), with their coordinates as computed.
    py::tuple Points() {
        std::vector<std::vector<double>> coordinates;
        std::vector<std::vector<std::string>> phases;
        std::size_t columns = 0;
        const Outcome outcome = WithShown([&](SystemModel& model) {
            columns = UsedAxisLabels(model).size();
            const json::ParseResult parsed = json::Parse(PointsJson(model, false));
            for (const json::Value& point : parsed.Root->Find("points")->Items) {
                std::vector<double>& row = coordinates.emplace_back();
                for (const json::Value& x : point.Find("coordinates")->Items)
                    row.push_back(x.Number);
                std::vector<std::string>& names = phases.emplace_back();
                for (const json::Value& name : point.Find("phases")->Items)
                    names.push_back(name.Text);
            }
        });
        outcome.RaiseOrWarn();
        return py::make_tuple(Matrix(coordinates, columns), phases);
    }

    // Each phase with a region, in the calculation list's order, with the
    // vertices of its region; a projection axis is bounded by its limits.
    py::dict Domains() {
        std::vector<PhaseDomain> domains;
        std::size_t columns = 0;
        const Outcome outcome = WithBounded([&](SystemModel& model) {
            columns = UsedAxisLabels(model).size();
            domains = PhaseDomains(model);
        });
        outcome.RaiseOrWarn();
        py::dict result;
        for (const PhaseDomain& domain : domains) {
            result[py::str(domain.Name)] = Matrix(domain.Vertices, columns);
        }
        return result;
    }

    std::vector<std::string> Axes() {
        std::vector<std::string> labels;
        WithShown([&](SystemModel& model) { labels = UsedAxisLabels(model); }).RaiseOrWarn();
        return labels;
    }

    std::string Report() {
        std::string text;
        const Outcome outcome = WithShown([&](SystemModel& model) {
            DrawingConditionsTexts texts;
            texts.VersionLine = "Molvex " MOLVEX_VERSION " (built on " MOLVEX_BUILD_DATE ")";
            for (const std::string& line : DrawingConditionsLines(model, texts)) {
                text += line + "\n";
            }
        });
        outcome.RaiseOrWarn();
        return text;
    }

    void Render(const py::object& path, const PictureRequest& picture) {
        const std::string file = PathBytes(path);
        const auto format = ImageFormatFromPath(file);
        if (!format) {
            throw py::value_error("cannot tell the image format of " + PathText(path) +
                                  ": use .png, .bmp, .jpg, .jpeg, .svg, .pdf or .emf");
        }
        EnsureQtApplication();
        ExportResult written;
        const Outcome outcome = WithShown([&](SystemModel& model) {
            std::unique_lock<std::mutex> metafile;
            if (*format == ImageFormat::Emf) metafile = std::unique_lock(MetafileMutex());
            written = ExportDiagram(model, ViewFrame{picture.Width, picture.Height}, file, *format,
                                    picture.Caption);
        });
        outcome.RaiseOrWarn();
        if (!written.Ok) RaiseOSError(written.Error);
    }

    std::string Svg(const PictureRequest& picture) {
        EnsureQtApplication();
        DiagramFile made;
        const Outcome outcome = WithShown([&](SystemModel& model) {
            made = DiagramBytes(model, ViewFrame{picture.Width, picture.Height}, ImageFormat::Svg,
                                picture.Caption);
        });
        outcome.RaiseOrWarn();
        if (!made.Ok()) throw std::runtime_error(made.Problem);
        return made.Bytes.toStdString();
    }

    std::vector<std::string> Phases() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        for (const auto& phase : shown_.Model->Phases()) names.push_back(phase->Name());
        return names;
    }

    std::string Repr() {
        std::lock_guard lock(mutex_);
        const SystemModel& model = *shown_.Model;
        return "<molvex.Diagram '" + model.DiagramName() +
               "': " + std::to_string(model.Dimension()) + " components, " +
               std::to_string(model.Phases().size()) + " phases>";
    }

private:
    static std::vector<std::string> UsedAxisLabels(const SystemModel& model) {
        std::vector<std::string> labels;
        for (int slot = kSlotX; slot <= kSlotW; ++slot) {
            if (model.IsDisplaySlotUsed(slot))
                labels.push_back(model.DisplayAxis(slot).DisplayLabel());
        }
        return labels;
    }

    static py::array_t<double> Matrix(const std::vector<std::vector<double>>& rows,
                                      std::size_t columns) {
        py::array_t<double> array({rows.size(), columns});
        auto cells = array.mutable_unchecked<2>();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (std::size_t k = 0; k < columns; ++k) cells(i, k) = rows[i][k];
        }
        return array;
    }

    // Runs `use` on the computed model without the GIL, the diagram locked:
    // the GIL goes first, so that a thread waiting for the diagram never
    // holds it.
    template <class Use>
    Outcome WithShown(Use use) {
        Outcome outcome;
        py::gil_scoped_release unlocked;
        std::lock_guard lock(mutex_);
        if (Compute(shown_, false, outcome)) use(*shown_.Model);
        return outcome;
    }

    // As WithShown, on the model whose projection axis is bounded by its
    // limits: a model of its own where there is a projection axis.
    template <class Use>
    Outcome WithBounded(Use use) {
        Outcome outcome;
        py::gil_scoped_release unlocked;
        std::lock_guard lock(mutex_);
        if (!shown_.Model->IsDisplaySlotUsed(kSlotW)) {
            if (Compute(shown_, false, outcome)) use(*shown_.Model);
            return outcome;
        }
        if (!bounded_) {
            bounded_.emplace();
            bounded_->Model = SetUpModel(*rows_, seed_, setup_, outcome);
        }
        if (Compute(*bounded_, true, outcome)) use(*bounded_->Model);
        return outcome;
    }

    std::shared_ptr<const DataTable> rows_;
    std::uint32_t seed_;
    Setup setup_;
    std::mutex mutex_;
    Computed shown_;                   // points, report, pictures
    std::optional<Computed> bounded_;  // domains of a diagram with a projection axis
};

// ------------------------------------------------------------ making diagrams

std::unique_ptr<Diagram> DiagramOfRows(DataTable rows, std::uint32_t seed) {
    Outcome outcome;
    std::unique_ptr<SystemModel> model;
    auto shared = std::make_shared<const DataTable>(std::move(rows));
    {
        // The axis page's defaults, as every command sets up a table.
        py::gil_scoped_release unlocked;
        model = ReadModel(*shared, seed, outcome);
        if (model && !ApplySetup(*model, Setup{}, outcome)) model.reset();
    }
    outcome.RaiseOrWarn();
    return std::make_unique<Diagram>(std::move(shared), seed, std::move(model));
}

std::unique_ptr<Diagram> ReadTable(const py::object& path, std::optional<std::string> encoding,
                                   std::uint32_t seed) {
    if (encoding && !IsUtf8Name(*encoding) && !IsKnownEncoding(*encoding)) {
        throw py::value_error("unknown encoding '" + *encoding + "'");
    }
    const std::string file = PathBytes(path);
    const std::string name = PathText(path);
    Outcome outcome;
    FileBytes bytes;
    DataTable rows;
    {
        py::gil_scoped_release unlocked;
        bytes = ReadFileBytes(file);
        if (bytes.Ok) rows = SplitDataFile(DecodedTable(bytes.Bytes, encoding, name, outcome)).Rows;
    }
    if (!bytes.Ok) RaiseOSError("cannot read " + name + ": " + bytes.Error);
    outcome.RaiseOrWarn();
    return DiagramOfRows(std::move(rows), seed);
}

// An entry object (anything with `composition` and `energy`) as the entry
// dict the import reads: a PDEntry of its composition and total energy.
py::dict EntryDict(const py::handle& entry, std::size_t index) {
    if (!py::hasattr(entry, "composition") || !py::hasattr(entry, "energy")) {
        throw py::type_error("entry " + std::to_string(index) +
                             " is neither a dict nor an object with composition and energy");
    }
    py::dict composition;
    for (const auto& item : entry.attr("composition").attr("items")()) {
        const py::tuple pair = py::reinterpret_borrow<py::tuple>(item);
        composition[py::str(pair[0])] = py::float_(pair[1]);
    }
    py::dict result;
    result["@class"] = "PDEntry";
    result["composition"] = composition;
    result["energy"] = py::float_(entry.attr("energy"));
    for (const char* name : {"entry_id", "name"}) {
        if (py::hasattr(entry, name) && py::isinstance<py::str>(entry.attr(name))) {
            result["name"] = entry.attr(name);
            break;
        }
    }
    return result;
}

std::unique_ptr<Diagram> FromEntries(const py::iterable& entries,
                                     std::optional<std::vector<std::string>> elements, bool formal,
                                     std::optional<std::pair<double, double>> limits,
                                     std::uint32_t seed) {
    // Every entry goes through the import's own reading of the entry files,
    // so that a dict means what it means in a file.
    py::list list;
    for (const py::handle& entry : entries) {
        list.append(py::isinstance<py::dict>(entry) ? py::reinterpret_borrow<py::object>(entry)
                                                    : py::object(EntryDict(entry, py::len(list))));
    }
    const std::string text = py::str(py::module_::import("json").attr("dumps")(list));
    EntryImportOptions options;
    if (elements) options.Elements = *elements;
    options.Absolute = !formal;
    options.Limits = limits;
    EntryImportResult imported;
    {
        py::gil_scoped_release unlocked;
        imported = ImportEntryFile(text, options);
    }
    if (imported.Refusal) throw py::value_error(PlainLines(imported.Refusal->EnglishWithDetails()));
    return DiagramOfRows(std::move(imported.Rows), seed);
}

// ------------------------------------------------------------ choose()'s arguments

std::optional<std::string> AxisName(const py::object& axis, const char* what) {
    if (axis.is_none()) return std::nullopt;
    if (py::isinstance<py::bool_>(axis))
        throw py::type_error(std::string(what) + " takes a label or a number");
    if (py::isinstance<py::int_>(axis)) return std::to_string(axis.cast<long long>());
    if (py::isinstance<py::str>(axis)) return axis.cast<std::string>();
    throw py::type_error(std::string(what) + " takes an axis label, a 1-based number or 'none'");
}

TemperatureAxisMode TemperatureAxisOf(const std::optional<std::string>& mode) {
    if (!mode || *mode == "none") return TemperatureAxisMode::None;
    if (*mode == "T") return TemperatureAxisMode::Temperature;
    if (*mode == "1/T") return TemperatureAxisMode::InverseTemperature;
    throw py::value_error("temperature_axis takes None, 'T' or '1/T', not '" + *mode + "'");
}

// A keyword argument that None leaves out. (Taken as an object: GCC sees
// pybind11's casters of optional numbers as used before they are set.)
template <class Value>
std::optional<Value> Optional(const py::object& value) {
    if (value.is_none()) return std::nullopt;
    return value.cast<Value>();
}

// A cut plane as (a, b, c, d, const): a X + b Y + c Z + d W = const.
CutPlaneChoice CutOf(const std::vector<double>& numbers) {
    if (numbers.size() != 5) {
        throw py::value_error(
            "a cut plane takes five numbers (a, b, c, d, const): a X + b Y + c Z + d W = const");
    }
    CutPlaneChoice cut;
    std::copy(numbers.begin(), numbers.begin() + 4, cut.Coefficients.begin());
    cut.Constant = numbers[4];
    return cut;
}

// Keeps the order the user wrote a dict in.
template <class Value>
std::vector<std::pair<std::string, Value>> Pairs(const std::optional<py::dict>& dict) {
    std::vector<std::pair<std::string, Value>> pairs;
    if (!dict) return pairs;
    for (const auto& [key, value] : *dict)
        pairs.emplace_back(py::str(key), value.template cast<Value>());
    return pairs;
}

void SetParameters(DiagramChoices& choices, const std::optional<py::dict>& parameters) {
    if (!parameters) return;
    for (const auto& [key, value] : *parameters) {
        if (value.is_none()) {
            choices.UncheckedParameters.emplace_back(py::str(key));
        } else {
            choices.ParameterValues.emplace_back(py::str(key), value.cast<double>());
        }
    }
}

Setup SetupOf(const py::object& x, const py::object& y, const py::object& z,
              const py::object& projection, const std::optional<std::string>& temperature_axis,
              std::optional<double> temperature, const std::optional<py::dict>& parameters,
              std::optional<std::vector<std::string>> phases,
              const std::vector<std::vector<double>>& cuts, const std::optional<py::dict>& log_a,
              const std::optional<py::dict>& labels, std::vector<std::string> always_show,
              std::vector<std::string> exclude) {
    Setup setup;
    DiagramChoices& c = setup.Choices;
    c.TemperatureAxis = TemperatureAxisOf(temperature_axis);
    c.Axes = {AxisName(x, "x"), AxisName(y, "y"), AxisName(z, "z"),
              AxisName(projection, "projection")};
    SetParameters(c, parameters);
    c.Temperature = temperature;
    c.Phases = std::move(phases);
    c.LogA = Pairs<double>(log_a);
    c.AlwaysShow = std::move(always_show);
    c.Exclude = std::move(exclude);
    if (cuts.size() > 2) throw py::value_error("at most two cut planes");
    for (const auto& cut : cuts) c.Cuts.push_back(CutOf(cut));
    if (labels) {
        for (const auto& [axis, text] : *labels) {
            setup.Labels.emplace_back(*AxisName(py::reinterpret_borrow<py::object>(axis), "labels"),
                                      text.cast<std::string>());
        }
    }
    return setup;
}

}  // namespace

}  // namespace molvex::python

PYBIND11_MODULE(molvex, m) {
    using namespace molvex::python;
    using molvex::kDefaultPictureHeight;
    using molvex::kDefaultPictureWidth;
    m.doc() =
        "Chemical potential diagrams: read a data table or make one of computed entries, "
        "choose the axes, and take the equilibrium points, the regions of the phases, the "
        "drawing conditions or a picture.";
    m.attr("__version__") = MOLVEX_VERSION;
    // pybind11 looks numpy's API up once, the first time an array is made,
    // inside a static's initialisation that imports numpy: made first on two
    // threads at once, the second waits for the static while holding the GIL
    // that the import of the first needs. So the first array is made here.
    py::array_t<double>(0);
    const std::pair<int, int> default_size{kDefaultPictureWidth, kDefaultPictureHeight};

    py::class_<Diagram>(m, "Diagram",
                        "A diagram of one chemical system. Made by read_table or from_entries; "
                        "choose() sets it up, the other methods compute it when first needed.")
        .def(
            "choose",
            [](py::object self, const py::object& x, const py::object& y, const py::object& z,
               const py::object& projection, std::optional<std::string> temperature_axis,
               std::optional<double> temperature, std::optional<py::dict> parameters,
               std::optional<std::vector<std::string>> phases,
               std::vector<std::vector<double>> cuts, std::optional<py::dict> log_a,
               std::optional<py::dict> labels, std::vector<std::string> always_show,
               std::vector<std::string> exclude) {
                self.cast<Diagram&>().Choose(SetupOf(x, y, z, projection, temperature_axis,
                                                     temperature, parameters, std::move(phases),
                                                     cuts, log_a, labels, std::move(always_show),
                                                     std::move(exclude)));
                return self;
            },
            py::kw_only(), py::arg("x") = py::none(), py::arg("y") = py::none(),
            py::arg("z") = py::none(), py::arg("projection") = py::none(),
            py::arg("temperature_axis") = py::none(), py::arg("temperature") = py::none(),
            py::arg("parameters") = py::none(), py::arg("phases") = py::none(),
            py::arg("cuts") = std::vector<std::vector<double>>{}, py::arg("log_a") = py::none(),
            py::arg("labels") = py::none(), py::arg("always_show") = std::vector<std::string>{},
            py::arg("exclude") = std::vector<std::string>{},
            "Sets the diagram up from the table with these choices (the others keep the "
            "defaults) and returns the diagram. Raises ValueError with the program's message "
            "when a choice is refused; the diagram then keeps its previous choices.")
        .def(
            "view",
            [](py::object self, const py::object& azimuth, const py::object& elevation,
               const py::object& zoom, const py::object& grid) {
                self.cast<Diagram&>().View(Optional<int>(azimuth), Optional<int>(elevation),
                                           Optional<std::vector<double>>(zoom),
                                           Optional<bool>(grid));
                return self;
            },
            py::kw_only(), py::arg("azimuth") = py::none(), py::arg("elevation") = py::none(),
            py::arg("zoom") = py::none(), py::arg("grid") = py::none(),
            "Sets the view of the pictures: azimuth and elevation in whole degrees (the "
            "elevation held within -90..90), the zoom factor of each axis, the grid on the back "
            "faces. Returns the diagram.")
        .def("points", &Diagram::Points,
             "The equilibrium points: (coordinates, phases), a float array with one row per "
             "point and one column per used axis, and for each point the names of the phases "
             "and limit planes that meet there.")
        .def("domains", &Diagram::Domains,
             "The region of each phase that has one: a dict of phase name to a float array of "
             "its vertices (one row per vertex, one column per used axis). A projection axis is "
             "bounded by its limits.")
        .def_property_readonly("axes", &Diagram::Axes,
                               "The labels of the used axes: the columns of points() and "
                               "domains().")
        .def_property_readonly("phases", &Diagram::Phases,
                               "The names of every phase of the table, in its order.")
        .def("report", &Diagram::Report,
             "The drawing conditions, as molvex-cli report prints them.")
        .def(
            "render",
            [](Diagram& d, const py::object& path, std::pair<int, int> size, bool caption) {
                d.Render(path, PictureOf(size, caption));
            },
            py::arg("path"), py::kw_only(), py::arg("size") = default_size,
            py::arg("caption") = true,
            "Draws the diagram into a .png, .bmp, .jpg, .jpeg, .svg, .pdf or .emf file, the "
            "format following the extension. size is (width, height) in pixels.")
        .def(
            "svg",
            [](Diagram& d, std::pair<int, int> size, bool caption) {
                return d.Svg(PictureOf(size, caption));
            },
            py::kw_only(), py::arg("size") = default_size, py::arg("caption") = true,
            "The diagram as an SVG drawing.")
        .def("_repr_svg_", [](Diagram& d) { return d.Svg(PictureRequest{}); })
        .def("__repr__", &Diagram::Repr);

    m.def("read_table", &ReadTable, py::arg("path"), py::arg("encoding") = py::none(),
          py::arg("seed") = 1,
          "Reads a data table (a .csv file of the program). encoding names the table's "
          "encoding when it is not UTF-8 (cp932, cp1252, ...); seed starts the random shifts, "
          "so that the same table and choices give the same diagram. Raises OSError when the "
          "file cannot be read and ValueError with the program's message when the table is "
          "refused.");
    m.def("from_entries", &FromEntries, py::arg("entries"), py::arg("elements") = py::none(),
          py::arg("formal") = true, py::arg("limits") = py::none(), py::kw_only(),
          py::arg("seed") = 1,
          "Makes a diagram of computed entries: objects with composition (element -> amount) "
          "and energy (total eV), or the dicts of the JSON entry files. elements: the "
          "components in order (default: every element of the entries); formal: formation "
          "energies (the elements at 0) rather than the entries' own; limits: (low, high) of "
          "every axis in eV.");
}
