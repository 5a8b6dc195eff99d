/*
 * Parses Google Test's flags, creates a HeadlessGuiApp, then runs all registered tests while it
 * lives.
 */
#include <gtest/gtest.h>

#include "render/headless_app.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    molvex::HeadlessGuiApp app;
    return RUN_ALL_TESTS();
}
