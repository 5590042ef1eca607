#include "fuzzy/MembershipFunction.h"

#include <algorithm>
#include <cmath>
#include <iterator>

int32_t parameterCount(MembershipFunctionType type)
{
    switch (type) {
    case MF_GAUSSIAN:
        return 2;
    case MF_TRIANGULAR:
    case MF_TFN:
    case MF_GFN:
    case MF_QFN:
    case MF_EFN:
        return 3;
    case MF_TRAPEZOIDAL:
        return 4;
    default:
        return 0;
    }
}

MembershipFunction::MembershipFunction() : type(MF_NONE) {}

void MembershipFunction::set(MembershipFunctionType newType, const std::vector<double>& values)
{
    if (type != MF_NONE) {
        points.clear();
        params.clear();
        samples.clear();
        nonZeroBegin = nonZeroEnd = 0;
        samplesFinite = true;
    }
    type = newType;
    const int32_t count = parameterCount(type);
    if (count > 0) {
        params.assign(static_cast<size_t>(count), 0.0f);
        for (size_t i = 0; i < params.size() && i < values.size(); ++i)
            params[i] = static_cast<float>(values[i]);
    } else if (type == MF_PIECE_WISE && !values.empty()) {
        // values: point count n, then n pairs x, y (only the pairs actually given are taken).
        const size_t given = (values.size() - 1) / 2;
        const size_t n = values[0] > 0 ? static_cast<size_t>(std::min(values[0], static_cast<double>(given))) : 0;
        for (size_t i = 0; i < n; ++i)
            points.emplace(static_cast<float>(values[1 + 2 * i]), static_cast<float>(values[2 + 2 * i]));
    }
}

namespace {

float gaussianOf(float v)
{
    const float q = v * v;
    return static_cast<float>(std::exp(static_cast<double>(-q) * 0.5));
}

float sampleTriangular(const std::vector<float>& p, float x)
{
    const float a = p[0], b = p[1], c = p[2];
    float v = 0.0f;
    if (a < x && x < b)
        v = (x - a) / (b - a);
    if (b < x && x < c)
        v = (x - c) / (b - c);
    if (x == b)
        v = 1.0f;
    return v;
}

float sampleTrapezoidal(const std::vector<float>& p, float x)
{
    const float a = p[0], b = p[1], c = p[2], d = p[3];
    float v = 0.0f;
    if (a < x && x < b)
        v = (x - a) / (b - a);
    if (c < x && x < d)
        v = (x - d) / (c - d);
    if (b <= x && x <= c)
        v = 1.0f;
    return v;
}

// The sampled curve carries the end values on beyond the outermost points and interpolates with
// the product before the division; stored curves were computed this way.
float samplePieceWise(const std::map<float, float>& points, float x)
{
    const auto first = points.begin();
    const auto last = std::prev(points.end());
    if (x < first->first)
        return first->second;
    if (x > last->first)
        return last->second;
    if (first == last)
        return first->second;
    auto n = points.lower_bound(x); // P.x < x <= N.x, or x on the first point
    if (n == first)
        ++n;
    const auto p = std::prev(n);
    return ((x - p->first) * (n->second - p->second)) / (n->first - p->first) + p->second;
}

} // namespace

void MembershipFunction::sample(float min, float max, int32_t resolution)
{
    // Variables keep their resolution within 2..16; the clamp only keeps the shift defined.
    const int32_t r = std::max(2, std::min(resolution, 16));
    const int32_t n = 1 << r;
    const float step = (max - min) / static_cast<float>(n - 1);
    samples.assign(static_cast<size_t>(n), 0.0f);
    switch (type) {
    case MF_GAUSSIAN:
        for (int32_t i = 0; i < n; ++i) {
            const float x = static_cast<float>(i) * step + min;
            samples[i] = gaussianOf((x - params[0]) / params[1]);
        }
        break;
    case MF_TRIANGULAR:
        for (int32_t i = 0; i < n; ++i)
            samples[i] = sampleTriangular(params, static_cast<float>(i) * step + min);
        break;
    case MF_TRAPEZOIDAL:
        for (int32_t i = 0; i < n; ++i)
            samples[i] = sampleTrapezoidal(params, static_cast<float>(i) * step + min);
        break;
    case MF_PIECE_WISE:
        if (points.empty())
            break;
        for (int32_t i = 0; i < n; ++i) {
            const float x = static_cast<float>(i) * step + min;
            if (!std::isnan(x))
                samples[i] = samplePieceWise(points, x);
        }
        break;
    default:
        // MF_TFN, MF_GFN, MF_QFN and MF_EFN keep zero samples on purpose: as rule consequents they
        // add nothing to the aggregate, and the stored knowledge bases were evolved against that.
        // Their degree formulas still apply to input terms.
        break;
    }

    samplesFinite = true;
    nonZeroBegin = static_cast<uint32_t>(n);
    nonZeroEnd = 0;
    for (int32_t i = 0; i < n; ++i) {
        const float s = samples[i];
        if (!std::isfinite(s))
            samplesFinite = false;
        if (s != 0.0f) {
            nonZeroBegin = std::min(nonZeroBegin, static_cast<uint32_t>(i));
            nonZeroEnd = static_cast<uint32_t>(i) + 1;
        }
    }
    if (nonZeroEnd == 0)
        nonZeroBegin = 0;
}
