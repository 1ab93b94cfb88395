#include "analysis/CDefaultLimits.h"

#include "analysis/CFigureCatalogue.h"

std::optional<SLimit> CDefaultLimits::For(const std::string& strKey) {
    // A reversal's dead band: the target near 1 % of span that makers publish for control
    // valves. Above it the valve still works but needs looking at.
    if (strKey == CFigureCatalogue::Info(EFigure::ReversalDeadBandPercent).pszKey) {
        return SLimit{1.0, std::nullopt};
    }
    return std::nullopt;
}
