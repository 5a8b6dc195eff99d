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
#include "core/painter.h"
#include "render/headless_app.h"
#include "render/image_export.h"

namespace molvex::cli {

namespace {

const char* const kRenderUsage =
    "Usage: molvex-cli render FILE -o OUT [options]\n"
    "\n"
    "Draws the diagram into OUT; the format follows its extension: .png, .bmp,\n"
    ".jpg or .jpeg (raster images), .svg, .pdf or .emf (vector files; .emf is an\n"
    "enhanced metafile).\n"
    "\n";

// An unset Azimuth, Elevation or Zoom leaves the value the model's set-up chose. Caption and Grid
// stay on unless --no-caption or --no-grid turns them off.
struct RenderOptions {
    std::string File;
    std::string Output;
    std::optional<int> Azimuth, Elevation;
    std::array<int, 2> Size{kDefaultPictureWidth, kDefaultPictureHeight};  // width, height
    std::optional<std::array<double, 3>> Zoom;
    bool Caption = true;
    bool Grid = true;
    DiagramOptions Diagram;
};

// Splits at the first lower-case 'x': "792x555" gives 792 and 555. "800X600" has no 'x' and fails.
// Each side must lie from 1 to kMaxPictureSide.
std::optional<std::array<int, 2>> ParseSize(const std::string& text, std::string&) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = ParseStrictInteger(text.substr(0, x));
    const auto height = ParseStrictInteger(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxPictureSide ||
        *height > kMaxPictureSide) {
        return std::nullopt;
    }
    return std::array<int, 2>{*width, *height};
}

// Exactly three pieces: the first two must end at a comma and the third takes the rest of the
// text. "1,2" fails when the second comma is not found; with "1,2,3,4", the third piece "3,4" goes
// to ParseStrictFloat as a whole.
std::optional<std::array<double, 3>> ParseZoom(const std::string& text, std::string&) {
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

// Any whole number is accepted here; unlike Elevation, there is no range check.
std::optional<int> Degrees(const std::string& text, std::string&) {
    return ParseStrictInteger(text);
}

// Accepts -90 to 90 inclusive; 91 or non-integer text gives nullopt.
std::optional<int> Elevation(const std::string& text, std::string&) {
    const auto degrees = ParseStrictInteger(text);
    if (!degrees || *degrees < -90 || *degrees > 90) return std::nullopt;
    return degrees;
}

CommandOptions DeclareRenderOptions(RenderOptions& options) {
    // Read once so the --zoom error message quotes the same bounds that IsWithinBound checks in
    // ParseZoom.
    const MagnitudeBound zoom = BoundOf(Quantity::Zoom);
    return Concatenated(
        {
            {{"-o", "--output"},
             "OUT",
             "the picture to write",
             StoresOutput(options.Output),
             "needs a file name"},
            {{"--azimuth"},
             "DEG",
             "view angle about the Z axis (default 45, or 270 in 2D);\n"
             "any whole number, taken modulo 360",
             Stores(options.Azimuth, Degrees),
             "needs a whole number of degrees"},
            {{"--elevation"},
             "DEG",
             "view angle above the X-Y plane, from -90 to 90\n"
             "(default 30, or 90 in 2D)",
             Stores(options.Elevation, Elevation),
             "needs a whole number of degrees from -90 to 90"},
            {{"--size"},
             "WxH",
             "picture size in pixels (default 792x555)",
             Stores(options.Size, ParseSize),
             "needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxPictureSide)},
            {{"--zoom"},
             "X,Y,Z",
             "zoom factor of each axis, of a size from 1E-6 to 1E6;\n"
             "negative to mirror it",
             Stores(options.Zoom, ParseZoom),
             "needs three numbers X,Y,Z, each of a size from " +
                 FormatGeneral(zoom.SmallestNonZero) + " to " + FormatGeneral(zoom.Largest)},
            {{"--no-caption"}, "", "leave out the caption", SetsFlag(options.Caption, false)},
            {{"--no-grid"},
             "",
             "leave out the grid on the back faces",
             SetsFlag(options.Grid, false)},
        },
        DeclareDiagramOptions(options.Diagram));
}

// The angles and zoom the options ask for, set after the model's own set-up
// so that the set-up's default angles and zoom do not replace them.
void ApplyView(SystemModel& system, const RenderOptions& options) {
    // Only the angles and zoom factors that were given override the set-up's own.
    if (options.Azimuth) system.SetAzimuth(*options.Azimuth);
    if (options.Elevation) system.SetElevation(*options.Elevation);
    if (options.Zoom) {
        for (int i = 0; i < 3; ++i) system.SetZoom(i, (*options.Zoom)[i]);
    }
    // The style is copied, changed and written back, so its other settings are kept; ShowGrid is
    // always written, as true unless --no-grid.
    DrawingStyle style = system.Style();
    style.ShowGrid = options.Grid;
    system.SetStyle(style);
}

}  // namespace

DeclaredOptions RenderCommandOptions() { return DeclaredWithOwnValues(DeclareRenderOptions); }

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RenderOptions options;
    const CommandOptions declared = DeclareRenderOptions(options);
    if (const auto stop =
            ReadCommandLine(args, "render", kRenderUsage, declared, options.File, out, err)) {
        return *stop;
    }
    // Checked before the table is read, so a missing -o costs no loading or computing.
    if (options.Output.empty()) {
        return CommandUsageError(err, "render needs an output file: -o OUT", "render");
    }
    // The extension is checked before the diagram is computed, so an unknown format fails fast
    // with kExitRefused.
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
    // A headless application is created only when none exists; the optional destroys it when
    // RunRender returns, after the export.
    if (QCoreApplication::instance() == nullptr) app.emplace();
    const ViewFrame frame{options.Size[0], options.Size[1]};
    const ExportResult result =
        ExportDiagram(*system, frame, options.Output, *format, options.Caption);
    // A failed export counts as a file error, the same as an unreadable input.
    if (!result.Ok) {
        err << "molvex-cli: " << result.Error << "\n";
        return kExitFileError;
    }
    out << "Wrote " << options.Output << " (" << options.Size[0] << " x " << options.Size[1]
        << ")\n";
    return kExitOk;
}

}  // namespace molvex::cli
