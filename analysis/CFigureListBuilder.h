// Puts an analysis' figures into the catalogue's form: each figure with its value, whether it
// applies to the file, and the notes that name it.
#pragma once

#include <cstddef>
#include <optional>

#include "analysis/SActuator.h"
#include "analysis/SAnalysis.h"

class CFigureListBuilder {
public:
    // Fills analysis.figures; adds the notes that follow from the list itself.
    static void Build(SAnalysis& analysis, const SActuator& actuator);

private:
    static bool Offered(const SFigureInfo& info, const SAnalysis& analysis,
                        const SActuator& actuator);
    static std::optional<double> YesNo(std::optional<bool> value) {
        return value ? std::optional<double>(*value ? 1.0 : 0.0) : std::nullopt;
    }
    static void MarkBounds(const SAnalysis& analysis, SFigureList& list);
    static std::optional<double> FileValue(const SAnalysis& analysis, EFigure eFigure);
    static std::optional<double> StepValue(const SStep& step, EFigure eFigure);
    static std::optional<double> ReversalValue(const SReversal& reversal, EFigure eFigure);
    static void AttachNotes(const std::vector<SNote>& notes, SFigureList& list);
    static void DropNonFinite(SFigureList& list, std::vector<SNote>& notes);
    static void NoteEmptySummary(const SFigureList& list, std::vector<SNote>& notes);
};
