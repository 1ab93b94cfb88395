#include "history/CHistoryCsv.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string CHistoryCsv::Field(const std::string& strText) {
    if (strText.find_first_of(",\"\r\n") == std::string::npos) {
        return strText;
    }
    std::string strQuoted = "\"";
    for (const char c : strText) {
        strQuoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return strQuoted + "\"";
}

std::string CHistoryCsv::Number(double fValue) {
    if (!std::isfinite(fValue)) {
        return "";  // no value; a maintenance system would read "nan" as text
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue);
    return std::string(buffer, result.ptr);
}

void CHistoryCsv::Write(std::ostream& out, const std::vector<SHistoryRecord>& records) {
    // The figure columns: every key any record has, in the order they are first met.
    std::vector<std::string> keys;
    for (const SHistoryRecord& record : records) {
        for (const SFigureValue& figure : record.figures) {
            if (std::find(keys.begin(), keys.end(), figure.strKey) == keys.end()) {
                keys.push_back(figure.strKey);
            }
        }
    }
    out << "id,tag,date,type,as,status,technician,work_order,note";
    for (const std::string& strKey : keys) {
        out << ',' << Field(strKey);
    }
    out << "\r\n";
    for (const SHistoryRecord& record : records) {
        out << record.nId << ',' << Field(record.strTag) << ',' << record.strDate << ','
            << record.strType << ',' << record.strAs << ',' << record.strStatus.value_or("") << ','
            << Field(record.strTechnician) << ',' << Field(record.strWorkOrder) << ','
            << Field(record.strNote);
        for (const std::string& strKey : keys) {
            out << ',';
            for (const SFigureValue& figure : record.figures) {
                if (figure.strKey == strKey) {
                    out << Number(figure.fValue);
                }
            }
        }
        out << "\r\n";
    }
}
