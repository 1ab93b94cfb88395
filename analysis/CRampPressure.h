// Friction, bench set, spring rate and seat contact from a ramp with pressures.
//
// Each stroke's net pressure (top minus bottom) is taken against travel on the unseated part
// of the travel, 5 % to 95 %: there the diaphragm moves the stem against the spring and the
// packing, clear of the seat and the travel stop. While the stem slides, the opening stroke
// needs the spring's pressure plus friction and the closing stroke the spring's less friction,
// so half their difference is the friction and their mid line the spring: read at 0 % and
// 100 % travel it is the bench set (the spring's pressure range, as ISA-75.05.01's control
// valve terminology names it), and its slope the spring rate.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/CCommandDirection.h"
#include "analysis/SActuator.h"
#include "analysis/SNote.h"
#include "analysis/SRampFigures.h"
#include "analysis/SSignature.h"

class CRampPressure {
public:
    static constexpr double RANGE_LOW_PERCENT = 5;
    static constexpr double RANGE_HIGH_PERCENT = 95;
    static constexpr double GRID_STEP_PERCENT = 1;
    // Stick-slip needs this many slips and breakaway friction above sliding by more than this
    // share; a stroke with MIN_SLIPS_EACH_WAY slips or more moves in jumps.
    static constexpr std::size_t MIN_SLIPS = 3;
    static constexpr std::size_t MIN_SLIPS_EACH_WAY = 2;
    static constexpr double STICK_SLIP_SHARE = 0.15;

    static SRampFigures Analyze(const SSignature& signature, const CCommandDirection& directions,
                                const SActuator& actuator, double fDetectPercent, bool bStemMoves,
                                std::vector<SNote>& notes);

private:
    struct SStrokeSamples {
        std::vector<double> travel;
        std::vector<double> net;
    };
    static SStrokeSamples StrokeSamples(const SSignature& signature,
                                        const CCommandDirection& directions, int nDirection,
                                        double fDetectPercent);
    static std::vector<std::optional<double>> Stroke(const SStrokeSamples& samples,
                                                     const std::vector<double>& grid);
    static bool FrictionFromBand(SRampFigures& figures);
    static bool InJumps(const std::vector<SSlip>& slips, int nDirection);
    static bool FitSlips(const std::vector<std::optional<double>>* pOpeningLine,
                         const std::vector<std::optional<double>>* pClosingLine,
                         SRampFigures& figures);
    static bool Solve(double m[4][5], double solution[4]);
    static std::vector<std::optional<double>> Band(int nDirection, const SRampFigures& figures);
    static void SlidingFromStrokes(const SStrokeSamples& opening, const SStrokeSamples& closing,
                                   SRampFigures& figures);
    static void JudgeStickSlip(double fDetectPercent, SRampFigures& figures,
                               std::vector<SNote>& notes);
    // The same reason for each figure named, and for their forces where the actuator gives them.
    static std::string StrokesShort(const SSignature& signature);
    static void NoteMissing(std::vector<SNote>& notes, const SActuator& actuator,
                            std::initializer_list<EFigure> figures, const char* pszWhy);
    static void FitSpringLine(SRampFigures& figures);
    static void FindSeat(const SSignature& signature, const CCommandDirection& directions,
                         SRampFigures& figures);
    static void AddForces(const SActuator& actuator, SRampFigures& figures);
};
