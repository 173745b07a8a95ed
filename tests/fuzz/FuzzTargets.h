#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bodies of the fuzz targets: libFuzzer runs them under the sanitizers (tools/fuzz.sh), and the
// regression test runs them over every kept input in tests/fuzz/regressions/<name>/. A body returns
// 0, and aborts when it finds the code under test breaking its promise (an answer that is not JSON,
// a value that does not survive the store, a particle count past the pool).
struct FuzzTarget {
    const char* name;
    int (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<FuzzTarget>& fuzzTargets();
// Null when no target has that name.
const FuzzTarget* findFuzzTarget(const std::string& name);
