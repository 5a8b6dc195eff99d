// What both fuzz targets do with a model that was set up: bring it up to date
// as the command line does and paint it onto a recording canvas.
#pragma once

#include "core/notifier.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/recording_canvas.h"

namespace molvex::fuzz {

// Messages of the computation (ties, improper lines) are part of normal
// work; they are dropped.
class SilentNotifier : public Notifier {
public:
    void Notify(const UserMessage&) override {}
};

// A tie that survives new shifts asks for another pass; three passes are
// what the command line allows before it gives up.
inline bool ComputeUpToDate(SystemModel& model) {
    for (int pass = 0; pass < 3; ++pass) {
        if (!UpdateModelStages(model)) return false;
        if (!model.Stages().RetryPass && !model.Stages().EnergiesChanged) return true;
    }
    return false;
}

struct CanvasSize {
    int Width = 640, Height = 480;
};

// Paints the model at the given size, as the diagram window does on a resize.
inline void PaintOnce(SystemModel& model, CanvasSize size) {
    model.SetCanvasWidth(size.Width);
    model.SetCanvasHeight(size.Height);
    RecordingCanvas canvas;
    model.DrawDiagram(canvas, true);
}

}  // namespace molvex::fuzz
