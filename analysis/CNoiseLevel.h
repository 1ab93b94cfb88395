// How much a signal moves by noise alone, and the movement counted as detectable above it.
#pragma once

#include <cstddef>
#include <vector>

class CNoiseLevel {
public:
    // Standard deviation of the noise, from the median size of second differences, which a
    // straight ramp leaves at zero and a step disturbs at a few samples only.
    static double Sigma(const std::vector<double>& values);

    // Travel movement that noise alone gives almost never: five standard deviations, at least
    // 0.1 % of span (the resolution a positioner is commonly rated for).
    static double DetectPercent(const std::vector<double>& travel);
};
