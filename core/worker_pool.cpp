/*
 * Spreads a batch of indexed tasks over a fixed set of threads plus the caller. ForEach publishes
 * the task, the count and a shared counter under the mutex and bumps generation_ to wake the
 * workers. Every thread claims indices from the counter until it passes the count. Each woken
 * worker lowers running_ when it leaves, and the last one wakes the caller, who then frees the
 * pool and rethrows the first captured exception.
 */
#include "core/worker_pool.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

namespace molvex {

namespace {

constexpr int kMostThreads = 8;

// One, unless the environment variable MOLVEX_THREADS asks for more.
int DefaultThreads() {
    if (const char* setting = std::getenv("MOLVEX_THREADS")) {
        char* end = nullptr;
        const long threads = std::strtol(setting, &end, 10);
        // The whole text must be a number of at least 1: "4x" or "0" give 1, and "50" is cut to 8.
        if (end != setting && *end == '\0' && threads >= 1) {
            return static_cast<int>(std::min<long>(threads, kMostThreads));
        }
    }
    return 1;
}

std::atomic<int>& ThreadSetting() {
    static std::atomic<int> threads{DefaultThreads()};
    return threads;
}

}  // namespace

int ComputationThreads() { return ThreadSetting().load(std::memory_order_relaxed); }

void SetComputationThreads(int threads) {
    ThreadSetting().store(std::clamp(threads, 1, kMostThreads), std::memory_order_relaxed);
}

WorkerPool& WorkerPool::Shared() {
    // A thread for every further core; ForEach uses as many as the setting
    // says at the time. Made when a computation first asks for more than one
    // thread.
    const unsigned cores = std::thread::hardware_concurrency();
    // Four cores give three workers; a core count of 0 gives none, so ForEach runs every task on
    // the caller.
    static WorkerPool pool(std::clamp(static_cast<int>(cores), 1, kMostThreads) - 1);
    return pool;
}

WorkerPool::WorkerPool(int extra_threads) {
    for (int t = 0; t < extra_threads; ++t) workers_.emplace_back([this, t] { WorkerLoop(t); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::RunTasks() {
    try {
        for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) (*task_)(i);
    } catch (...) {
        // The tasks left are skipped; the caller rethrows the first failure
        // once every thread has left the batch.
        next_.store(count_, std::memory_order_relaxed);
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
    }
}

void WorkerPool::WorkerLoop(int id) {
    unsigned seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        // running_ counts every worker, so workers beyond helpers_ still wake and count down
        // without taking tasks.
        const bool helping = id < helpers_;
        lock.unlock();
        if (helping) RunTasks();
        lock.lock();
        if (--running_ == 0) done_.notify_one();
    }
}

void WorkerPool::ForEach(int count, const std::function<void(int)>& task) {
    const int helpers = std::min<int>(static_cast<int>(workers_.size()), ComputationThreads() - 1);
    bool idle = false;
    // Only the caller that turns busy_ from false to true uses the workers; a concurrent or nested
    // call runs serially.
    if (helpers <= 0 || count <= 1 || !busy_.compare_exchange_strong(idle, true)) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        helpers_ = helpers;
        running_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    RunTasks();
    std::unique_lock lock(mutex_);
    // task_ points at the caller's function, so the caller returns only after every worker has
    // left the batch.
    done_.wait(lock, [&] { return running_ == 0; });
    task_ = nullptr;
    std::exception_ptr failure = std::exchange(failure_, nullptr);
    busy_.store(false);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace molvex
