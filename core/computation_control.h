// Lets another thread follow a long computation and stop it: the computation
// reports how far it has come and looks at the request to stop between its
// steps; a stopped pass leaves the previous result as it was.
#pragma once

#include <atomic>

namespace molvex {

class ComputationControl {
public:
    void RequestCancel() { cancel_requested_.store(true, std::memory_order_relaxed); }
    bool CancelRequested() const { return cancel_requested_.load(std::memory_order_relaxed); }

    // How far the running search has come, from 0 to 1.
    void SetProgress(double fraction) { progress_.store(fraction, std::memory_order_relaxed); }
    double Progress() const { return progress_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> cancel_requested_{false};
    std::atomic<double> progress_{0};
};

}  // namespace molvex
