#pragma once
// Runs independent pieces of work on a few short-lived threads: the caller
// takes part and every thread is joined before the call returns, so no
// pool is left behind to wake the program when it is idle.

#include <cstddef>
#include <functional>

namespace platform {

// Calls WORK(i) once for every i below COUNT, on up to MAX_THREADS threads
// (the caller's among them, and never more than the processors the program
// may run on); in order on the caller's thread when one is enough.
void ParallelFor(std::size_t count, std::size_t maxThreads,
                 const std::function<void(std::size_t)>& work);

} // namespace platform
