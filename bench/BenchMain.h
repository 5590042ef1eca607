#pragma once
// Shared main of the benchmark binaries: runs from a folder one level below the repository root
// (so the program's "../kb/" paths resolve to the shipped data) and, after the runs, prints the
// comparisons that the binaries register: the ratio of two benchmarks' real times, taken from
// their medians when the run has repetitions.

#include <string>

// Registers "name: slower / faster = ratio" for the closing summary; call before main runs
// (a static BenchRatio object in the benchmark's file).
struct BenchRatio {
    BenchRatio(const std::string& label, const std::string& numerator, const std::string& denominator);
};

// Absolute path of a file below the repository root.
std::string repositoryPath(const std::string& relative);
