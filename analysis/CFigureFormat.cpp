#include "analysis/CFigureFormat.h"

#include <cmath>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CGradeStatus.h"
#include "analysis/CNumberText.h"

std::string CFigureFormat::Value(const std::optional<double>& value, int nDecimals) {
    if (!value || !std::isfinite(*value)) {
        return None();
    }
    return CNumberText::Fixed(*value, nDecimals);
}

std::string CFigureFormat::Value(const SFigure& figure) {
    if (figure.pInfo->eKind == EFigureKind::YesNo && figure.value) {
        return *figure.value != 0 ? "yes" : "no";
    }
    const std::string strValue = Value(figure.value, figure.pInfo->nDecimals);
    return figure.bBelow && figure.value ? "< " + strValue : strValue;
}

std::string CFigureFormat::WithUnit(const SFigure& figure) {
    const std::string strValue = Value(figure);
    if (!figure.value || figure.pInfo->pszUnit[0] == '\0') {
        return strValue;
    }
    return strValue + " " + figure.pInfo->pszUnit;
}

std::string CFigureFormat::Where(EFigureScope eScope, std::size_t nIndex) {
    switch (eScope) {
        case EFigureScope::Step:
            return "Step " + std::to_string(nIndex + 1);
        case EFigureScope::Reversal:
            return "Reversal " + std::to_string(nIndex + 1);
        default:
            return {};
    }
}

std::string CFigureFormat::NoteText(const SNote& note) {
    if (!note.figure) {
        return note.strText;
    }
    const SFigureInfo& info = CFigureCatalogue::Info(*note.figure);
    const std::string strWhere = note.step ? Where(info.eScope, *note.step) : std::string();
    return (strWhere.empty() ? "" : strWhere + ", ") + info.pszName + ": " + note.strText;
}

std::string CFigureFormat::GradeText(const SFigure& figure) {
    if (!figure.grade) {
        return {};
    }
    const SGrade& grade = *figure.grade;
    std::string strText = CGradeStatus::Name(grade.eStatus);
    const std::string strUnit = figure.pInfo->pszUnit;
    if (grade.fLimit && grade.fNominal) {
        const int nDecimals = figure.pInfo->nDecimals;
        strText += std::string(" (nameplate ") + Value(grade.fNominal, nDecimals) + " +/- " +
                   Value(std::fabs(*grade.fLimit - *grade.fNominal), nDecimals) +
                   (strUnit.empty() ? "" : " " + strUnit) + (grade.bDefault ? ", default)" : ")");
    } else if (grade.fLimit) {
        strText += std::string(" (") + (grade.bDefault ? "default limit " : "limit ") +
                   Value(grade.fLimit, figure.pInfo->nDecimals) +
                   (strUnit.empty() ? "" : " " + strUnit) + ")";
    }
    return strText;
}

std::string CFigureFormat::RowStatus(const std::vector<SFigure>& row) {
    std::optional<EGradeStatus> worst;
    for (const SFigure& figure : row) {
        if (figure.grade) {
            worst =
                worst ? CGradeStatus::Worse(*worst, figure.grade->eStatus) : figure.grade->eStatus;
        }
    }
    return worst ? CGradeStatus::Name(*worst) : std::string();
}
