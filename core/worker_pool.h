// Independent pieces of one computation spread over the machine's cores: the
// calling thread and the pool's threads take the pieces one by one until none
// is left. Whoever runs a piece, it computes the same thing, so results do not
// depend on the number of threads; one thread runs everything on the caller.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace molvex {

// How many threads computations use: 1 (every computation on the thread that
// asks for it) unless the environment variable MOLVEX_THREADS holds a larger
// number (at most eight count; no more than the machine's cores are used).
// One is the default because on a machine whose cores are busy with other
// work the second thread was measured slower, not faster, and its build
// keeps more memory (docs/performance.md); the results are the same.
int ComputationThreads();
// Sets that number for the rest of the program (1 forces one thread); values
// below 1 count as 1.
void SetComputationThreads(int threads);

class WorkerPool {
public:
    // The pool the computations share: a thread for every core beyond the first.
    static WorkerPool& Shared();

    explicit WorkerPool(int extra_threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls task(i) for every i in [0, count) and returns when all calls have
    // returned. The calls must not depend on one another. With one thread, or
    // when another caller is using the pool (or a task asks again), the
    // caller runs them all itself, in order. A task that throws stops the
    // batch: the tasks not yet begun are skipped and the exception reaches
    // the caller.
    void ForEach(int count, const std::function<void(int)>& task);

private:
    void WorkerLoop(int id);
    void RunTasks();

    std::vector<std::thread> workers_;
    std::atomic<bool> busy_{false};  // set while the workers run a caller's tasks

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    unsigned generation_ = 0;  // counts the batches handed to the workers
    int running_ = 0;          // workers still in the current batch
    int helpers_ = 0;          // the workers that take tasks of it (the first ones)
    bool stop_ = false;

    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    std::exception_ptr failure_;  // the first task that threw
};

}  // namespace molvex
