// `molvex-cli render FILE -o OUT`: draws the diagram of a data table into an
// image or vector file, the format following OUT's extension.
#include <QCoreApplication>
#include <array>
#include <optional>
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "cli/diagram_options.h"
#include "core/magnitudes.h"
#include "core/number_text.h"
#include "render/headless_app.h"
#include "render/image_export.h"

namespace molvex::cli {

namespace {

// The diagram window's drawing area at its default size: 792 × 578 less a
// status bar of 23 pixels.
constexpr int kDefaultWidth = 792;
constexpr int kDefaultHeight = 555;
// Larger pictures would only exhaust memory.
constexpr int kMaxSide = 16384;

const char* const kRenderUsage =
    "Usage: molvex-cli render FILE -o OUT [options]\n"
    "\n"
    "Draws the diagram into OUT; the format follows its extension: .png, .bmp,\n"
    ".jpg or .jpeg (raster images), .svg, .pdf or .emf (vector files; .emf is an\n"
    "enhanced metafile).\n"
    "\n"
    "  -o, --output OUT        the picture to write\n"
    "  --azimuth DEG           view angle about the Z axis (default 45, or 270 in 2D);\n"
    "                          any whole number, taken modulo 360\n"
    "  --elevation DEG         view angle above the X-Y plane, from -90 to 90\n"
    "                          (default 30, or 90 in 2D)\n"
    "  --size WxH              picture size in pixels (default 792x555)\n"
    "  --zoom X,Y,Z            zoom factor of each axis, of a size from 1E-6 to 1E6;\n"
    "                          negative to mirror it\n"
    "  --no-caption            leave out the caption\n"
    "  --no-grid               leave out the grid on the back faces\n";

int RenderUsageError(std::ostream& err, const std::string& problem) {
    err << "molvex-cli: " << problem << "\n";
    PrintCommandUsage(err, kRenderUsage);
    return kExitUsage;
}

struct RenderOptions {
    std::string File;
    std::string Output;
    std::optional<int> Azimuth, Elevation;
    int Width = kDefaultWidth, Height = kDefaultHeight;
    std::optional<std::array<double, 3>> Zoom;
    bool Caption = true;
    bool Grid = true;
    DiagramOptions Diagram;
};

std::optional<std::array<int, 2>> ParseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = ParseStrictInteger(text.substr(0, x));
    const auto height = ParseStrictInteger(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide) {
        return std::nullopt;
    }
    return std::array<int, 2>{*width, *height};
}

std::optional<std::array<double, 3>> ParseZoom(const std::string& text) {
    std::array<double, 3> zoom{};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = i < 2 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return std::nullopt;
        const auto value = ParseStrictFloat(text.substr(start, comma - start));
        // A zero factor would flatten the box to nothing; a huge or tiny one
        // would leave no picture to speak of.
        if (!value || !IsWithinBound(Quantity::Zoom, *value)) return std::nullopt;
        zoom[i] = *value;
        start = comma + 1;
    }
    return zoom;
}

// Returns a problem text, empty when the arguments are sound.
std::string ParseRenderArguments(const std::vector<std::string>& args, RenderOptions& options) {
    auto render_option = [&options](const std::vector<std::string>& arguments, std::size_t& i,
                                    std::string& problem) {
        const std::string& arg = arguments[i];
        auto value = [&]() -> const std::string* {
            return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
        };
        auto invalid = [&problem](std::string text) {
            problem = std::move(text);
            return OptionParse::Invalid;
        };
        if (arg == "--no-caption") {
            options.Caption = false;
        } else if (arg == "--no-grid") {
            options.Grid = false;
        } else if (arg == "-o" || arg == "--output") {
            const std::string* text = value();
            if (!text) return invalid(arg + " needs a file name");
            if (!options.Output.empty()) return invalid("only one output file: -o given twice");
            options.Output = *text;
        } else if (arg == "--azimuth") {
            const std::string* text = value();
            const auto degrees = text ? ParseStrictInteger(*text) : std::nullopt;
            if (!degrees) return invalid("--azimuth needs a whole number of degrees");
            options.Azimuth = *degrees;
        } else if (arg == "--elevation") {
            const std::string* text = value();
            const auto degrees = text ? ParseStrictInteger(*text) : std::nullopt;
            if (!degrees || *degrees < -90 || *degrees > 90) {
                return invalid("--elevation needs a whole number of degrees from -90 to 90");
            }
            options.Elevation = *degrees;
        } else if (arg == "--size") {
            const std::string* text = value();
            const auto size = text ? ParseSize(*text) : std::nullopt;
            if (!size) {
                return invalid("--size needs WIDTHxHEIGHT in pixels, each from 1 to " +
                               std::to_string(kMaxSide));
            }
            options.Width = (*size)[0];
            options.Height = (*size)[1];
        } else if (arg == "--zoom") {
            const std::string* text = value();
            options.Zoom = text ? ParseZoom(*text) : std::nullopt;
            if (!options.Zoom) {
                return invalid("--zoom needs three numbers X,Y,Z, each of a size from " +
                               FormatGeneral(BoundOf(Quantity::Zoom).SmallestNonZero) + " to " +
                               FormatGeneral(BoundOf(Quantity::Zoom).Largest));
            }
        } else {
            return OptionParse::NotMine;
        }
        return OptionParse::Taken;
    };
    const std::string problem =
        ParseCommandArguments(args, "render", options.Diagram, options.File, render_option);
    if (!problem.empty()) return problem;
    if (options.Output.empty()) return "render needs an output file: -o OUT";
    return "";
}

// The view the options ask for, set after the model's own set-up so that
// the set-up's default angles and zoom do not replace it.
void ApplyView(SystemModel& system, const RenderOptions& options) {
    system.SetCanvasWidth(options.Width);
    system.SetCanvasHeight(options.Height);
    if (options.Azimuth) system.SetAzimuth(*options.Azimuth);
    if (options.Elevation) system.SetElevation(*options.Elevation);
    if (options.Zoom) {
        for (int i = 0; i < 3; ++i) system.SetZoom(i, (*options.Zoom)[i]);
    }
    DrawingStyle style = system.Style();
    style.ShowGrid = options.Grid;
    system.SetStyle(style);
}

}  // namespace

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (AsksForHelp(args)) {
        PrintCommandUsage(out, kRenderUsage);
        return kExitOk;
    }
    RenderOptions options;
    const std::string problem = ParseRenderArguments(args, options);
    if (!problem.empty()) return RenderUsageError(err, problem);
    const auto format = ImageFormatFromPath(options.Output);
    if (!format) {
        err << "molvex-cli: cannot tell the image format of " << options.Output
            << ": use .png, .bmp, .jpg, .jpeg, .svg, .pdf or .emf\n";
        return kExitRefused;
    }

    int exit_code = kExitOk;
    StreamNotifier notifier(err);
    // The set-up chooses its own angles and zoom; the requested view follows it.
    const auto system =
        LoadComputedDiagram(options.File, options.Diagram, notifier, err, exit_code);
    if (!system) return exit_code;
    ApplyView(*system, options);

    // Fonts, images and vector files need a Qt application; the tool makes
    // its own, without a display, unless one already runs.
    std::optional<HeadlessGuiApp> app;
    if (QCoreApplication::instance() == nullptr) app.emplace();
    const ExportResult result = ExportDiagram(*system, options.Output, *format, options.Caption);
    if (!result.Ok) {
        err << "molvex-cli: " << result.Error << "\n";
        return kExitFileError;
    }
    out << "Wrote " << options.Output << " (" << options.Width << " x " << options.Height << ")\n";
    return kExitOk;
}

}  // namespace molvex::cli
