// Every figure the analysis forms, one name each; CFigureCatalogue holds its key, name, unit and
// decimals. A new figure is a new entry here and a row in that table.
#pragma once

enum class EFigure {
    // Ramp with pressures.
    FrictionPsi,
    FrictionMaxPsi,
    FrictionLbf,
    FrictionMaxLbf,
    FrictionN,
    FrictionMaxN,
    BenchSetLowPsi,
    BenchSetHighPsi,
    SpringRatePsiPerPercent,
    SpringRateLbfPerIn,
    SpringRateNPerMm,
    SeatTravelPercent,
    SeatPsi,
    FrictionBreakawayPsi,
    FrictionSlidingPsi,
    StickSlip,
    SlipJumpPercent,
    SlipCount,
    // Any ramp.
    HysteresisDeadbandPercent,
    HysteresisAtCommandPercent,
    RampRatePercentPerS,
    RampHunting,
    RampHuntingAmplitudePercent,
    RampHuntingPeriodS,
    // Each reversal of a ramp's command.
    ReversalTimeS,
    ReversalCommandPercent,
    ReversalDeadBandPercent,
    // A step signature over all its steps.
    SummaryDeadTimeS,
    SummaryT63S,
    SummaryT86S,
    SummaryOvershootPercent,
    SummaryTravelGain,
    SummarySettlingTimeS,
    // Each step.
    StepTimeS,
    StepFromPercent,
    StepToPercent,
    StepTravelFromPercent,
    StepTravelToPercent,
    StepDeadTimeS,
    StepT63S,
    StepT86S,
    StepOvershootPercent,
    StepTravelGain,
    StepSettlingTimeS,
    StepHunting,
    StepHuntingAmplitudePercent,
    StepHuntingPeriodS,
    Count  // keep last: the number of figures
};
