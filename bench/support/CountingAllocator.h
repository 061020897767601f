#pragma once

// Links a global operator new that counts every heap allocation of the program, so a benchmark
// can report how many allocations the work it times makes.
namespace bench {

long long AllocationCount();

}  // namespace bench
