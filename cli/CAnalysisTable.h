// The figures of one signature as a table for a person to read: the catalogue's figures of the
// file, a table of the steps or of the reversals, then the reader's warnings and the notes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "analysis/SAnalysis.h"
#include "analysis/SSignature.h"

class CAnalysisTable {
public:
    static void Write(std::ostream& out, const std::string& strFile, const SSignature& signature,
                      const SAnalysis& analysis);

private:
    using Cells = std::vector<std::string>;

    static void WriteFileFigures(std::ostream& out, const std::vector<SFigure>& row);
    static void WriteSteps(std::ostream& out, const SFigureList& figures);
    static void WriteReversals(std::ostream& out, const SAnalysis& analysis);
    // The figures of one step or reversal of the row's scope, as cells.
    static Cells RowCells(const std::vector<SFigure>& row, EFigureScope eScope);
    static Cells Headings(const std::vector<SFigure>& row, EFigureScope eScope);
    // Columns as wide as their widest cell: nothing is ever cut.
    static void WriteColumns(std::ostream& out, const std::vector<Cells>& rows);
};
