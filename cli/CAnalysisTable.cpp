#include "cli/CAnalysisTable.h"

#include <cstdio>

namespace {

const char* const NONE = "-";

void Row(std::ostream& out, const char* pszName, const std::string& strValue) {
    char szName[40];
    std::snprintf(szName, sizeof szName, "  %-26s", pszName);
    out << szName << strValue << "\n";
}

std::string Format(const char* pszFormat, double f) {
    char sz[64];
    std::snprintf(sz, sizeof sz, pszFormat, f);
    return sz;
}

}  // namespace

std::string CAnalysisTable::Figure(const std::optional<double>& value, const char* pszFormat) {
    return value ? Format(pszFormat, *value) : NONE;
}

void CAnalysisTable::Write(std::ostream& out, const std::string& strFile,
                           const SSignature& signature, const SAnalysis& analysis) {
    out << strFile << ": " << (analysis.bRamp ? "ramp" : "step") << ", " << analysis.nSamples
        << " samples"
        << (analysis.fSampleTimeS > 0 ? Format(" of %.3f s", analysis.fSampleTimeS) : "")
        << (analysis.bPressure ? ", with pressures" : ", without pressures") << ", taken "
        << signature.strDate << "\n";
    if (analysis.bRamp) {
        WriteRamp(out, analysis);
    } else if (analysis.step) {
        WriteSteps(out, *analysis.step);
    }
    for (const SFileNote& warning : signature.warnings) {
        out << "  warning: " << warning.Text() << "\n";
    }
    for (const std::string& strNote : analysis.notes) {
        out << "  note: " << strNote << "\n";
    }
}

void CAnalysisTable::WriteRamp(std::ostream& out, const SAnalysis& analysis) {
    if (analysis.ramp) {
        const SRampFigures& ramp = *analysis.ramp;
        std::string strFriction = Figure(ramp.fFrictionPsi, "%.3f psi");
        if (ramp.fFrictionMaxPsi) {
            strFriction += ", at most " + Figure(ramp.fFrictionMaxPsi, "%.3f psi");
        }
        Row(out, "friction", strFriction);
        if (ramp.fFrictionLbf) {
            Row(out, "friction force",
                Figure(ramp.fFrictionLbf, "%.1f lbf") + " (" + Figure(ramp.fFrictionN, "%.0f N") +
                    "), at most " + Figure(ramp.fFrictionMaxLbf, "%.1f lbf") + " (" +
                    Figure(ramp.fFrictionMaxN, "%.0f N") + ")");
        }
        Row(out, "bench set",
            ramp.fBenchSetLowPsi ? Figure(ramp.fBenchSetLowPsi, "%.2f") + " to " +
                                       Figure(ramp.fBenchSetHighPsi, "%.2f psi")
                                 : NONE);
        std::string strRate = Figure(ramp.fSpringRatePsiPerPercent, "%.4f psi per %%");
        if (ramp.fSpringRateLbfPerIn) {
            strRate += " (" + Figure(ramp.fSpringRateLbfPerIn, "%.0f lbf/in") + ", " +
                       Figure(ramp.fSpringRateNPerMm, "%.1f N/mm") + ")";
        }
        Row(out, "spring rate", strRate);
        Row(out, "seat contact",
            ramp.fSeatTravelPercent ? Figure(ramp.fSeatTravelPercent, "%.1f %% travel") + " at " +
                                          Figure(ramp.fSeatPsi, "%.2f psi")
                                    : NONE);
    }
    if (analysis.travel) {
        const STravelFigures& travel = *analysis.travel;
        std::string strHysteresis = Figure(travel.fHysteresisDeadbandPercent, "%.2f %%");
        if (travel.fAtCommandPercent) {
            strHysteresis += " (at " + Figure(travel.fAtCommandPercent, "%.1f %% command") + ")";
        }
        Row(out, "hysteresis + dead band", strHysteresis);
        for (const SReversal& reversal : travel.reversals) {
            Row(out,
                reversal.nDirection > 0 ? "dead band, turning open" : "dead band, turning shut",
                Figure(reversal.fDeadBandPercent, "%.2f %%") + " (at " +
                    Format("%.2f s, ", reversal.fTimeS) +
                    Format("%.1f %% command)", reversal.fCommandPercent));
        }
    }
}

void CAnalysisTable::WriteSteps(std::ostream& out, const SStepFigures& step) {
    char szLine[200];
    std::snprintf(szLine, sizeof szLine, "  %-6s %-15s %-15s %9s %8s %8s %9s %6s %9s\n", "at s",
                  "command %", "travel %", "dead s", "T63 s", "T86 s", "overshoot", "gain",
                  "settled s");
    out << szLine;
    for (const SStep& s : step.steps) {
        const std::string strCommand =
            Format("%.1f", s.fFromPercent) + " > " + Format("%.1f", s.fToPercent);
        const std::string strTravel =
            Format("%.1f", s.fTravelFromPercent) + " > " + Format("%.1f", s.fTravelToPercent);
        std::snprintf(
            szLine, sizeof szLine, "  %-6.2f %-15s %-15s %9s %8s %8s %9s %6s %9s\n", s.fTimeS,
            strCommand.c_str(), strTravel.c_str(), Figure(s.fDeadTimeS, "%.3f").c_str(),
            Figure(s.fT63S, "%.3f").c_str(), Figure(s.fT86S, "%.3f").c_str(),
            Figure(s.fOvershootPercent, "%.1f %%").c_str(), Figure(s.fTravelGain, "%.3f").c_str(),
            Figure(s.fSettlingTimeS, "%.2f").c_str());
        out << szLine;
    }
    std::snprintf(szLine, sizeof szLine, "  %-38s %9s %8s %8s %9s %6s %9s\n",
                  "mean (largest overshoot, settling)", Figure(step.fDeadTimeS, "%.3f").c_str(),
                  Figure(step.fT63S, "%.3f").c_str(), Figure(step.fT86S, "%.3f").c_str(),
                  Figure(step.fOvershootPercent, "%.1f %%").c_str(),
                  Figure(step.fTravelGain, "%.3f").c_str(),
                  Figure(step.fSettlingTimeS, "%.2f").c_str());
    out << szLine;
}
