// The number of computation threads set for the life of an object, and set
// back to what it was when the object goes.
#pragma once

#include "core/worker_pool.h"

namespace molvex {

class ThreadsSetting {
public:
    explicit ThreadsSetting(int threads) : before_(ComputationThreads()) {
        SetComputationThreads(threads);
    }
    ~ThreadsSetting() { SetComputationThreads(before_); }
    ThreadsSetting(const ThreadsSetting&) = delete;
    ThreadsSetting& operator=(const ThreadsSetting&) = delete;

private:
    int before_;
};

}  // namespace molvex
