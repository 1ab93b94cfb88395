#include "viewer/CNoteDigest.h"

#include <algorithm>
#include <map>

#include "analysis/CFigureCatalogue.h"
#include "analysis/CFigureFormat.h"

namespace {
QString Text(const std::string& str) {
    return QString::fromLocal8Bit(str.data(), static_cast<qsizetype>(str.size()));
}

struct SGroup {
    std::vector<const SNote*> notes;
    std::vector<EFigure> figures;     // in the order they first come
    std::vector<std::size_t> steps;   // of the per-step figures
    std::vector<std::size_t> others;  // of the per-reversal figures
};
}  // namespace

QString CNoteDigest::Where(const QString& strOne, const QString& strMany,
                           const std::vector<std::size_t>& indexes) {
    if (indexes.size() == 1)
        return QStringLiteral("%1 %2").arg(strOne).arg(indexes.front() + 1);
    QStringList runs;
    for (std::size_t i = 0; i < indexes.size();) {
        std::size_t nEnd = i;
        while (nEnd + 1 < indexes.size() && indexes[nEnd + 1] == indexes[nEnd] + 1)
            ++nEnd;
        runs << (nEnd == i ? QString::number(indexes[i] + 1)
                           : QStringLiteral("%1 to %2").arg(indexes[i] + 1).arg(indexes[nEnd] + 1));
        i = nEnd + 1;
    }
    // Scattered over many runs, the count and the span say enough.
    constexpr qsizetype nRunsMost = 6;
    if (runs.size() > nRunsMost)
        return QStringLiteral("%1 %2 between %3 and %4")
            .arg(indexes.size())
            .arg(strMany.toLower(), QString::number(indexes.front() + 1),
                 QString::number(indexes.back() + 1));
    const QString strLast = runs.takeLast();
    return QStringLiteral("%1 %2").arg(
        strMany, runs.isEmpty() ? strLast : runs.join(QStringLiteral(", ")) + " and " + strLast);
}

QStringList CNoteDigest::Lines(const std::vector<SNote>& notes) {
    std::vector<std::string> order;
    std::map<std::string, SGroup> groups;
    for (const SNote& note : notes) {
        auto [it, bNew] = groups.try_emplace(note.strText);
        if (bNew)
            order.push_back(note.strText);
        SGroup& group = it->second;
        group.notes.push_back(&note);
        if (note.figure && std::find(group.figures.begin(), group.figures.end(), *note.figure) ==
                               group.figures.end())
            group.figures.push_back(*note.figure);
        if (note.figure && note.step) {
            const bool bStep = CFigureCatalogue::Info(*note.figure).eScope == EFigureScope::Step;
            // Sorted and made unique at the end: a file's notes can run to tens of thousands.
            (bStep ? group.steps : group.others).push_back(*note.step);
        }
    }
    QStringList lines;
    for (const std::string& strText : order) {
        SGroup& group = groups[strText];
        if (group.notes.size() == 1) {
            lines << Text(CFigureFormat::NoteText(*group.notes.front()));
            continue;
        }
        for (std::vector<std::size_t>* pIndexes : {&group.steps, &group.others}) {
            std::sort(pIndexes->begin(), pIndexes->end());
            pIndexes->erase(std::unique(pIndexes->begin(), pIndexes->end()), pIndexes->end());
        }
        QStringList parts;
        if (!group.steps.empty())
            parts << Where(QStringLiteral("Step"), QStringLiteral("Steps"), group.steps);
        if (!group.others.empty())
            parts << Where(QStringLiteral("Reversal"), QStringLiteral("Reversals"), group.others);
        QStringList names;
        for (EFigure eFigure : group.figures)
            names << QString::fromUtf8(CFigureCatalogue::Info(eFigure).pszName);
        names.removeDuplicates();
        if (!names.isEmpty())
            parts << names.join(QStringLiteral(", "));
        lines << (parts.isEmpty()
                      ? Text(strText)
                      : parts.join(QStringLiteral(", ")) + QStringLiteral(": ") + Text(strText));
    }
    return lines;
}
