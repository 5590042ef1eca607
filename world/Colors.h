#pragma once
// Colour tables of the drawing: colour i has its red, green and blue at 3i, 3i + 1, 3i + 2.
// Every component is an 8-bit value k stored as the float nearest to k / 255
// (k / 255.0f is that float, since float division rounds correctly).

// Risk scale, from low to high risk; its last colour also marks predator targets.
inline constexpr float colorScale[7 * 3] = {
    19 / 255.0f,  74 / 255.0f,  152 / 255.0f,
    52 / 255.0f,  72 / 255.0f,  174 / 255.0f,
    94 / 255.0f,  103 / 255.0f, 199 / 255.0f,
    190 / 255.0f, 190 / 255.0f, 190 / 255.0f,
    255 / 255.0f, 74 / 255.0f,  71 / 255.0f,
    221 / 255.0f, 38 / 255.0f,  42 / 255.0f,
    185 / 255.0f, 14 / 255.0f,  21 / 255.0f,
};
inline constexpr int colorScaleCount = 7;

// Ascending bin edges that map a normalised risk to a colorScale index.
inline constexpr float colorScaleThresholds[6] = {0.05f, 0.25f, 0.45f, 0.55f, 0.75f, 0.95f};

// One colour per CollectiveState: transition, swarm, milling, polar.
inline constexpr float stateColors[4 * 3] = {
    238 / 255.0f, 238 / 255.0f, 238 / 255.0f,
    225 / 255.0f, 185 / 255.0f, 193 / 255.0f,
    193 / 255.0f, 213 / 255.0f, 185 / 255.0f,
    167 / 255.0f, 202 / 255.0f, 227 / 255.0f,
};
inline constexpr int stateColorCount = 4;

// Indexed by group number - 1.
inline constexpr float groupColors[9 * 3] = {
    96 / 255.0f,  145 / 255.0f, 174 / 255.0f,
    202 / 255.0f, 81 / 255.0f,  50 / 255.0f,
    107 / 255.0f, 172 / 255.0f, 63 / 255.0f,
    204 / 255.0f, 85 / 255.0f,  196 / 255.0f,
    156 / 255.0f, 121 / 255.0f, 49 / 255.0f,
    131 / 255.0f, 85 / 255.0f,  125 / 255.0f,
    75 / 255.0f,  135 / 255.0f, 96 / 255.0f,
    122 / 255.0f, 113 / 255.0f, 202 / 255.0f,
    193 / 255.0f, 81 / 255.0f,  108 / 255.0f,
};
inline constexpr int groupColorCount = 9;
