#pragma once
// Membership shape of a term: its parameters, its piece-wise points and its sampled curve.

#include <cstdint>
#include <map>
#include <vector>

// Stored as a plain 32-bit integer: values outside 0..8 can occur and are treated as "no shape".
enum MembershipFunctionType : int32_t {
    MF_NONE = 0,
    MF_GAUSSIAN = 1,    // "gaussian": centre c, width s
    MF_TRIANGULAR = 2,  // "triangular": a, b, c (peak b)
    MF_TRAPEZOIDAL = 3, // "trapezoidal": a, b, c, d (plateau b..c)
    MF_PIECE_WISE = 4,  // "piece-wise": points x/y
    MF_TFN = 5,         // "tfn": m, l, r
    MF_GFN = 6,         // "gfn": m, l, r (two-sided gaussian)
    MF_QFN = 7,         // "qfn": m, l, r (two-sided quadratic)
    MF_EFN = 8,         // "efn": m, l, r (two-sided exponential)
};

// Number of parameters a shape keeps in `params` (0 for MF_NONE, MF_PIECE_WISE and unknown values).
int32_t parameterCount(MembershipFunctionType type);

class MembershipFunction {
public:
    MembershipFunctionType type;
    std::vector<float> params;     // shape parameters in knowledge-base order
    std::vector<float> samples;    // curve at 2^resolution points of the variable's range
    std::map<float, float> points; // piece-wise points, ascending x, one per x

    // Derived from `samples` whenever they are rebuilt or emptied, so that an evaluation can pass
    // over the samples that a finite strength scales to zero: every sample outside
    // [nonZeroBegin, nonZeroEnd) is 0, and samplesFinite tells that no sample is infinite or NaN.
    uint32_t nonZeroBegin = 0;
    uint32_t nonZeroEnd = 0;
    bool samplesFinite = true;

    MembershipFunction();

    // Replaces the shape without re-sampling. The values follow the type as in the knowledge base:
    // 2, 3 or 4 parameters; for MF_PIECE_WISE a point count n, then n pairs x, y. Missing
    // parameters are taken as 0 and surplus values are ignored.
    void set(MembershipFunctionType type, const std::vector<double>& values);

    // Rebuilds `samples` over [min, max] at 2^resolution points.
    void sample(float min, float max, int32_t resolution);
};
