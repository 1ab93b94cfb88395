#include "analysis/CNoiseLevel.h"

#include <algorithm>
#include <cmath>

double CNoiseLevel::Sigma(const std::vector<double>& values) {
    if (values.size() < 3) {
        return 0;
    }
    std::vector<double> second;
    second.reserve(values.size() - 2);
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        second.push_back(std::fabs(values[i + 1] - 2 * values[i] + values[i - 1]));
    }
    std::nth_element(second.begin(), second.begin() + second.size() / 2, second.end());
    // For white noise a second difference has sqrt(6) times its deviation; 1.4826 turns a median
    // absolute value into a deviation for normal noise.
    return 1.4826 * second[second.size() / 2] / std::sqrt(6.0);
}

double CNoiseLevel::QuietSigma(const std::vector<double>& values) {
    if (values.size() < 3) {
        return 0;
    }
    std::vector<double> second;
    second.reserve(values.size() - 2);
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        second.push_back(std::fabs(values[i + 1] - 2 * values[i] + values[i - 1]));
    }
    std::nth_element(second.begin(), second.begin() + second.size() / 4, second.end());
    // A quarter of normal values lie within 0.3186 deviations of zero.
    return second[second.size() / 4] / 0.3186 / std::sqrt(6.0);
}

double CNoiseLevel::StepPercent(const std::vector<double>& command) {
    constexpr double MIN_STEP_PERCENT = 0.05;
    return std::max(MIN_STEP_PERCENT, JitterPercent(command));
}

double CNoiseLevel::DetectPercent(const std::vector<double>& travel) {
    constexpr double MIN_DETECT_PERCENT = 0.1;
    return std::max(MIN_DETECT_PERCENT, 5 * Sigma(travel));
}
