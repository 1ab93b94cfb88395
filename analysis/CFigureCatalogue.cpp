#include "analysis/CFigureCatalogue.h"

#include <cstddef>

namespace {

using F = EFigure;
using S = EFigureScope;
using N = EFigureNeeds;
using T = ETrendGroup;

const std::vector<SFigureInfo>& Table() {
    static const std::vector<SFigureInfo> TABLE = {
        {F::FrictionPsi, S::File, N::Pressure, "friction_psi", "Friction, mean", "friction", "psi",
         3, true, EGradeStatus::Ok, EFigureKind::Number, T::Friction},
        {F::FrictionMaxPsi, S::File, N::Pressure, "friction_max_psi", "Friction, largest",
         "largest", "psi", 3},
        {F::FrictionLbf, S::File, N::Area, "friction_lbf", "Friction force, mean", "force", "lbf",
         1},
        {F::FrictionMaxLbf, S::File, N::Area, "friction_max_lbf", "Friction force, largest",
         "largest", "lbf", 1},
        {F::FrictionN, S::File, N::Area, "friction_n", "Friction force, mean", "force", "N", 0},
        {F::FrictionMaxN, S::File, N::Area, "friction_max_n", "Friction force, largest", "largest",
         "N", 0},
        {F::BenchSetLowPsi, S::File, N::Pressure, "bench_set_low_psi", "Bench set, lower",
         "bench low", "psi", 2, true, EGradeStatus::Ok, EFigureKind::Number, T::BenchSet},
        {F::BenchSetHighPsi, S::File, N::Pressure, "bench_set_high_psi", "Bench set, upper",
         "bench high", "psi", 2, true, EGradeStatus::Ok, EFigureKind::Number, T::BenchSet},
        {F::SpringRatePsiPerPercent, S::File, N::Pressure, "spring_rate_psi_per_percent",
         "Spring rate", "spring", "psi/%", 4},
        {F::SpringRateLbfPerIn, S::File, N::AreaAndStroke, "spring_rate_lbf_per_in", "Spring rate",
         "spring", "lbf/in", 0},
        {F::SpringRateNPerMm, S::File, N::AreaAndStroke, "spring_rate_n_per_mm", "Spring rate",
         "spring", "N/mm", 1},
        {F::SeatTravelPercent, S::File, N::Pressure, "seat_travel_percent", "Seat contact, travel",
         "seat", "%", 1, false},
        {F::SeatPsi, S::File, N::Pressure, "seat_psi", "Seat contact, net pressure", "seat", "psi",
         2},
        {F::FrictionBreakawayPsi, S::File, N::Pressure, "friction_breakaway_psi",
         "Friction, breakaway", "breakaway", "psi", 3},
        {F::FrictionSlidingPsi, S::File, N::Pressure, "friction_sliding_psi", "Friction, sliding",
         "sliding", "psi", 3},
        {F::StickSlip, S::File, N::Pressure, "stick_slip", "Stick-slip", "stick-slip", "", 0, true,
         EGradeStatus::MaintenanceRequired, EFigureKind::YesNo},
        {F::SlipJumpPercent, S::File, N::Pressure, "slip_jump_percent", "Slip jump, mean", "jump",
         "%", 2},
        {F::SlipCount, S::File, N::Pressure, "slip_count", "Slips", "slips", "", 0, false},
        {F::HysteresisDeadbandPercent, S::File, N::Ramp, "hysteresis_deadband_percent",
         "Hysteresis + dead band", "hysteresis", "%", 2, true, EGradeStatus::Ok,
         EFigureKind::Number, T::DeadBand},
        {F::HysteresisAtCommandPercent, S::File, N::Ramp, "hysteresis_deadband_at_command_percent",
         "Hysteresis + dead band, at command", "at", "%", 1, false},
        {F::RampRatePercentPerS, S::File, N::Ramp, "ramp_rate_percent_per_s", "Ramp rate", "rate",
         "%/s", 2, false},
        {F::RampHunting, S::File, N::Ramp, "hunting", "Hunting in the holds", "hunting", "", 0,
         true, EGradeStatus::MaintenanceRequired, EFigureKind::YesNo},
        {F::RampHuntingAmplitudePercent, S::File, N::Ramp, "hunting_amplitude_percent",
         "Hunting amplitude", "amplitude", "%", 2},
        {F::RampHuntingPeriodS, S::File, N::Ramp, "hunting_period_s", "Hunting period", "period",
         "s", 2},

        {F::ReversalTimeS, S::Reversal, N::Ramp, "time_s", "Reversal, time", "at", "s", 2, false},
        {F::ReversalCommandPercent, S::Reversal, N::Ramp, "command_percent", "Reversal, command",
         "command", "%", 1, false},
        {F::ReversalDeadBandPercent, S::Reversal, N::Ramp, "dead_band_percent", "Dead band",
         "dead band", "%", 2},

        {F::SummaryDeadTimeS, S::Summary, N::Step, "dead_time_s", "Dead time, mean", "dead", "s", 3,
         true, EGradeStatus::Ok, EFigureKind::Number, T::StepResponse},
        {F::SummaryT63S, S::Summary, N::Step, "t63_s", "T63, mean", "T63", "s", 3, true,
         EGradeStatus::Ok, EFigureKind::Number, T::StepResponse},
        {F::SummaryT86S, S::Summary, N::Step, "t86_s", "T86, mean", "T86", "s", 3, true,
         EGradeStatus::Ok, EFigureKind::Number, T::StepResponse},
        {F::SummaryOvershootPercent, S::Summary, N::Step, "overshoot_percent", "Overshoot, largest",
         "overshoot", "%", 1},
        {F::SummaryTravelGain, S::Summary, N::Step, "travel_gain", "Travel gain, mean", "gain", "",
         3},
        {F::SummarySettlingTimeS, S::Summary, N::Step, "settling_time_s", "Settling time, longest",
         "settled", "s", 3},

        {F::StepTimeS, S::Step, N::Step, "time_s", "Step, time", "at", "s", 2, false},
        {F::StepFromPercent, S::Step, N::Step, "from_percent", "Command before", "from", "%", 1,
         false},
        {F::StepToPercent, S::Step, N::Step, "to_percent", "Command after", "to", "%", 1, false},
        {F::StepTravelFromPercent, S::Step, N::Step, "travel_from_percent", "Travel before",
         "travel from", "%", 1, false},
        {F::StepTravelToPercent, S::Step, N::Step, "travel_to_percent", "Final travel", "travel to",
         "%", 1, false},
        {F::StepDeadTimeS, S::Step, N::Step, "dead_time_s", "Dead time", "dead", "s", 3},
        {F::StepT63S, S::Step, N::Step, "t63_s", "T63", "T63", "s", 3},
        {F::StepT86S, S::Step, N::Step, "t86_s", "T86", "T86", "s", 3},
        {F::StepOvershootPercent, S::Step, N::Step, "overshoot_percent", "Overshoot", "overshoot",
         "%", 1},
        {F::StepTravelGain, S::Step, N::Step, "travel_gain", "Travel gain", "gain", "", 3},
        {F::StepSettlingTimeS, S::Step, N::Step, "settling_time_s", "Settling time", "settled", "s",
         3},
        {F::StepHunting, S::Step, N::Step, "hunting", "Hunting", "hunting", "", 0, true,
         EGradeStatus::MaintenanceRequired, EFigureKind::YesNo},
        {F::StepHuntingAmplitudePercent, S::Step, N::Step, "hunting_amplitude_percent",
         "Hunting amplitude", "amplitude", "%", 2},
        {F::StepHuntingPeriodS, S::Step, N::Step, "hunting_period_s", "Hunting period", "period",
         "s", 2},
    };
    return TABLE;
}

// The table's rows by figure, checked once: a figure without its row is a programming error
// the first call finds.
const std::vector<const SFigureInfo*>& ByFigure() {
    static const std::vector<const SFigureInfo*> BY_FIGURE = [] {
        std::vector<const SFigureInfo*> rows(Table().size(), nullptr);
        for (const SFigureInfo& info : Table()) {
            const auto n = static_cast<std::size_t>(info.eFigure);
            if (n >= rows.size()) {
                rows.resize(n + 1, nullptr);
            }
            rows[n] = &info;
        }
        return rows;
    }();
    return BY_FIGURE;
}

}  // namespace

const std::vector<SFigureInfo>& CFigureCatalogue::All() {
    return Table();
}

const SFigureInfo& CFigureCatalogue::Info(EFigure eFigure) {
    return *ByFigure().at(static_cast<std::size_t>(eFigure));
}

const SFigureInfo* CFigureCatalogue::FindFileFigure(const std::string& strKey) {
    for (const SFigureInfo& info : Table()) {
        if ((info.eScope == EFigureScope::File || info.eScope == EFigureScope::Summary) &&
            strKey == info.pszKey) {
            return &info;
        }
    }
    return nullptr;
}

bool CFigureCatalogue::IsGradable(const std::string& strKey) {
    for (const SFigureInfo& info : Table()) {
        if (info.bGradable && strKey == info.pszKey) {
            return true;
        }
    }
    return false;
}

std::vector<const SFigureInfo*> CFigureCatalogue::TrendFigures(ETrendGroup eGroup) {
    std::vector<const SFigureInfo*> figures;
    for (const SFigureInfo& info : Table()) {
        if (info.eTrend == eGroup) {
            figures.push_back(&info);
        }
    }
    return figures;
}

std::vector<const SFigureInfo*> CFigureCatalogue::TrendFigures() {
    std::vector<const SFigureInfo*> figures;
    for (const SFigureInfo& info : Table()) {
        if (info.eTrend != ETrendGroup::None) {
            figures.push_back(&info);
        }
    }
    return figures;
}

const char* CFigureCatalogue::DirectionName(int nDirection) {
    return nDirection > 0 ? "opening" : "closing";
}
