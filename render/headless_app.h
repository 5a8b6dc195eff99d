// A Qt GUI application object for drawing without a display: fonts, images,
// SVG and PDF need one, but nothing is ever shown.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace molvex {

class HeadlessGuiApp {
public:
    // Uses the platform QT_QPA_PLATFORM names, or none at all (offscreen) when
    // it names none, so that the command line runs on machines without a display.
    HeadlessGuiApp();

private:
    int argc_ = 1;
    char name_[16] = "molvex";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace molvex
