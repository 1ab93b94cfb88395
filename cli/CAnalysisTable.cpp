#include "cli/CAnalysisTable.h"

#include <algorithm>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CFigureFormat.h"
#include "analysis/CGradeStatus.h"
#include "analysis/CShownText.h"

namespace {

const char* const INDENT = "  ";

std::string PadRight(const std::string& strText, std::size_t nWidth) {
    return strText + std::string(nWidth > strText.size() ? nWidth - strText.size() : 0, ' ');
}

std::string PadLeft(const std::string& strText, std::size_t nWidth) {
    return std::string(nWidth > strText.size() ? nWidth - strText.size() : 0, ' ') + strText;
}

bool AnyGraded(const std::vector<std::vector<SFigure>>& rows) {
    for (const std::vector<SFigure>& row : rows) {
        for (const SFigure& figure : row) {
            if (figure.grade) {
                return true;
            }
        }
    }
    return false;
}

bool Shown(const SFigure& figure, EFigureScope eScope) {
    return figure.bOffered && figure.pInfo->eScope == eScope;
}

}  // namespace

void CAnalysisTable::Write(std::ostream& out, const std::string& strFile,
                           const SSignature& signature, const SAnalysis& analysis) {
    out << CShownText::Escaped(strFile) << ": " << (analysis.bRamp ? "ramp" : "step") << ", "
        << analysis.nSamples << " samples"
        << (analysis.fSampleTimeS > 0
                ? " of " + CFigureFormat::Value(analysis.fSampleTimeS, 3) + " s"
                : "")
        << (analysis.bPressure ? ", with pressures" : ", without pressures") << ", taken "
        << CShownText::Escaped(signature.strDate) << "\n";
    if (analysis.valve.strTag) {
        out << INDENT << "valve: " << CShownText::Escaped(*analysis.valve.strTag) << "\n";
    }
    if (analysis.figures.status) {
        out << INDENT << "status: " << CGradeStatus::Name(*analysis.figures.status) << "\n";
    }
    WriteFileFigures(out, analysis.figures.file);
    if (analysis.bRamp) {
        WriteReversals(out, analysis);
    } else if (analysis.step) {
        WriteSteps(out, analysis.figures);
    }
    for (const SFileNote& warning : signature.warnings) {
        out << INDENT << "warning: " << CShownText::Escaped(warning.Text()) << "\n";
    }
    // The notes of the file's own figures stand beside them above.
    for (const SNote& note : analysis.notes) {
        if (!note.figure || CFigureCatalogue::Info(*note.figure).eScope != EFigureScope::File) {
            out << INDENT << "note: " << CShownText::Escaped(CFigureFormat::NoteText(note)) << "\n";
        }
    }
}

void CAnalysisTable::WriteFileFigures(std::ostream& out, const std::vector<SFigure>& row) {
    // Name, value and unit in columns; a missing figure's note beside its dash.
    std::size_t nName = 0;
    std::size_t nValue = 0;
    std::size_t nUnit = 0;
    for (const SFigure& figure : row) {
        if (Shown(figure, EFigureScope::File)) {
            nName = std::max(nName, std::string(figure.pInfo->pszName).size());
            nValue = std::max(nValue, CFigureFormat::Value(figure).size());
            nUnit = std::max(nUnit, std::string(figure.pInfo->pszUnit).size());
        }
    }
    for (const SFigure& figure : row) {
        if (!Shown(figure, EFigureScope::File)) {
            continue;
        }
        std::string strLine = INDENT + PadRight(figure.pInfo->pszName, nName) + "  " +
                              PadLeft(CFigureFormat::Value(figure), nValue) + " " +
                              PadRight(figure.value ? figure.pInfo->pszUnit : "", nUnit);
        const std::string strGrade = CFigureFormat::GradeText(figure);
        if (!strGrade.empty()) {
            strLine += "  " + strGrade;
        }
        if (!figure.strNote.empty()) {
            strLine += "  " + figure.strNote;
        }
        while (!strLine.empty() && strLine.back() == ' ') {
            strLine.pop_back();
        }
        out << strLine << "\n";
    }
}

CAnalysisTable::Cells CAnalysisTable::Headings(const std::vector<SFigure>& row,
                                               EFigureScope eScope) {
    Cells headings;
    for (const SFigure& figure : row) {
        if (Shown(figure, eScope)) {
            const std::string strUnit = figure.pInfo->pszUnit;
            headings.push_back(figure.pInfo->pszShort + (strUnit.empty() ? "" : " " + strUnit));
        }
    }
    return headings;
}

CAnalysisTable::Cells CAnalysisTable::RowCells(const std::vector<SFigure>& row,
                                               EFigureScope eScope) {
    Cells cells;
    for (const SFigure& figure : row) {
        if (Shown(figure, eScope)) {
            cells.push_back(CFigureFormat::Value(figure));
        }
    }
    return cells;
}

void CAnalysisTable::WriteSteps(std::ostream& out, const SFigureList& figures) {
    if (figures.steps.empty()) {
        return;
    }
    const bool bGraded = AnyGraded(figures.steps);
    std::vector<Cells> rows{Headings(figures.steps.front(), EFigureScope::Step)};
    if (bGraded) {
        rows.front().push_back("status");
    }
    for (const std::vector<SFigure>& step : figures.steps) {
        rows.push_back(RowCells(step, EFigureScope::Step));
        if (bGraded) {
            rows.back().push_back(CFigureFormat::RowStatus(step));
        }
    }
    // The summary under the step columns of the same key; the first column names the row.
    Cells summary;
    for (const SFigure& column : figures.steps.front()) {
        if (!Shown(column, EFigureScope::Step)) {
            continue;
        }
        std::string strCell;
        for (const SFigure& figure : figures.file) {
            if (Shown(figure, EFigureScope::Summary) &&
                std::string(figure.pInfo->pszKey) == column.pInfo->pszKey) {
                strCell = CFigureFormat::Value(figure);
            }
        }
        summary.push_back(strCell);
    }
    if (!summary.empty()) {
        summary.front() = "summary";
    }
    if (bGraded) {
        std::vector<SFigure> summaryFigures;
        for (const SFigure& figure : figures.file) {
            if (figure.pInfo->eScope == EFigureScope::Summary) {
                summaryFigures.push_back(figure);
            }
        }
        summary.push_back(CFigureFormat::RowStatus(summaryFigures));
    }
    rows.push_back(summary);
    WriteColumns(out, rows);
    out << INDENT
        << "summary: means over the steps that have each figure; largest overshoot and "
           "longest settling\n";
}

void CAnalysisTable::WriteReversals(std::ostream& out, const SAnalysis& analysis) {
    const SFigureList& figures = analysis.figures;
    if (figures.reversals.empty() || !analysis.travel) {
        return;
    }
    Cells headings{"reversal"};
    const Cells figureHeadings = Headings(figures.reversals.front(), EFigureScope::Reversal);
    headings.insert(headings.end(), figureHeadings.begin(), figureHeadings.end());
    const bool bGraded = AnyGraded(figures.reversals);
    if (bGraded) {
        headings.push_back("status");
    }
    std::vector<Cells> rows{headings};
    for (std::size_t i = 0; i < figures.reversals.size(); ++i) {
        Cells cells{CFigureCatalogue::DirectionName(analysis.travel->reversals[i].nDirection)};
        const Cells values = RowCells(figures.reversals[i], EFigureScope::Reversal);
        cells.insert(cells.end(), values.begin(), values.end());
        if (bGraded) {
            cells.push_back(CFigureFormat::RowStatus(figures.reversals[i]));
        }
        rows.push_back(cells);
    }
    WriteColumns(out, rows);
}

void CAnalysisTable::WriteColumns(std::ostream& out, const std::vector<Cells>& rows) {
    std::vector<std::size_t> widths;
    for (const Cells& cells : rows) {
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], cells[c].size());
        }
    }
    for (const Cells& cells : rows) {
        std::string strLine = INDENT;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The first column left-aligned, the numbers to the right.
            strLine += c == 0 ? PadRight(cells[c], widths[c]) : "  " + PadLeft(cells[c], widths[c]);
        }
        out << strLine << "\n";
    }
}
