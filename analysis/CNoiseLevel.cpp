#include "analysis/CNoiseLevel.h"

#include <algorithm>
#include <cmath>

namespace {

// The value a 1/nPart of the way up the sizes of the second differences: noise shows in them
// with the signal's slow swings taken out.
double SecondDifferencePart(const std::vector<double>& values, std::size_t nPart) {
    std::vector<double> second;
    second.reserve(values.size() - 2);
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        second.push_back(std::fabs(values[i + 1] - 2 * values[i] + values[i - 1]));
    }
    std::nth_element(second.begin(), second.begin() + second.size() / nPart, second.end());
    return second[second.size() / nPart];
}

}  // namespace

double CNoiseLevel::Sigma(const std::vector<double>& values) {
    if (values.size() < 3) {
        return 0;
    }
    // For white noise a second difference has sqrt(6) times its deviation; 1.4826 turns a median
    // absolute value into a deviation for normal noise.
    return 1.4826 * SecondDifferencePart(values, 2) / std::sqrt(6.0);
}

double CNoiseLevel::QuietSigma(const std::vector<double>& values) {
    if (values.size() < 3) {
        return 0;
    }
    // A quarter of normal values lie within 0.3186 deviations of zero.
    return SecondDifferencePart(values, 4) / 0.3186 / std::sqrt(6.0);
}

double CNoiseLevel::StepPercent(const std::vector<double>& command) {
    constexpr double MIN_STEP_PERCENT = 0.05;
    return std::max(MIN_STEP_PERCENT, JitterPercent(command));
}

double CNoiseLevel::DetectPercent(const std::vector<double>& travel) {
    constexpr double MIN_DETECT_PERCENT = 0.1;
    return std::max(MIN_DETECT_PERCENT, 5 * Sigma(travel));
}
