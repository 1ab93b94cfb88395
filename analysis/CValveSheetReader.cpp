#include "analysis/CValveSheetReader.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "analysis/CActuatorUnits.h"
#include "analysis/CFigureCatalogue.h"
#include "analysis/CFileBytes.h"

namespace {

using nlohmann::json;

const char* const MAINTENANCE = "maintenance_required";
const char* const OUT_OF_SPECIFICATION = "out_of_specification";

class CSheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& strPath, const std::string& strWhat) {
    throw CSheetError(strPath + ": " + strWhat);
}

void ExpectObject(const json& node, const std::string& strPath,
                  std::initializer_list<const char*> keys) {
    if (!node.is_object()) {
        Fail(strPath, "expected an object");
    }
    for (const auto& item : node.items()) {
        bool bKnown = false;
        for (const char* pszKey : keys) {
            bKnown = bKnown || item.key() == pszKey;
        }
        if (!bKnown) {
            Fail(strPath == "valve sheet" ? item.key() : strPath + "." + item.key(), "unknown key");
        }
    }
}

double Number(const json& node, const std::string& strPath) {
    if (!node.is_number()) {
        Fail(strPath, "expected a number");
    }
    const double fValue = node.get<double>();
    if (!std::isfinite(fValue)) {
        Fail(strPath, "expected a finite number");
    }
    return fValue;
}

double Positive(const json& node, const std::string& strPath) {
    const double fValue = Number(node, strPath);
    if (!(fValue > 0)) {
        Fail(strPath, "must be above 0");
    }
    return fValue;
}

std::string Text(const json& node, const std::string& strPath) {
    if (!node.is_string()) {
        Fail(strPath, "expected a string");
    }
    return node.get<std::string>();
}

// [value, unit] in inches (or square inches) by the converter given.
double Measure(const json& node, const std::string& strPath,
               std::optional<double> (*pConvert)(double, const std::string&),
               const char* pszUnits) {
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_string()) {
        Fail(strPath, std::string("expected [value, unit] with a unit of ") + pszUnits);
    }
    const double fValue = Number(node[0], strPath + "[0]");
    const std::string strUnit = node[1].get<std::string>();
    const std::optional<double> inches = pConvert(fValue, strUnit);
    if (!inches) {
        if (fValue > 0 && pConvert(1, strUnit)) {
            Fail(strPath, "too large to be converted");
        }
        Fail(strPath, std::string("needs a value above 0 and a unit of ") + pszUnits);
    }
    return *inches;
}

std::pair<double, double> BenchSet(const json& node, const std::string& strPath) {
    if (!node.is_array() || node.size() != 2) {
        Fail(strPath, "expected [low, high] in psi");
    }
    const double fLow = Number(node[0], strPath + "[0]");
    const double fHigh = Number(node[1], strPath + "[1]");
    if (!(fLow >= 0 && fHigh > fLow)) {
        Fail(strPath, "expected [low, high] with 0 <= low < high");
    }
    return {fLow, fHigh};
}

// Every figure a limit may name is a magnitude (a friction, a deviation from the nameplate, a
// time, a width), so a limit below 0 would fail every valve.
double LimitValue(const json& node, const std::string& strPath) {
    const double fValue = Number(node, strPath);
    if (fValue < 0) {
        Fail(strPath, "must be 0 or more");
    }
    return fValue;
}

SLimit Limit(const json& node, const std::string& strPath) {
    SLimit limit;
    if (node.is_number()) {
        limit.fOutOfSpecification = LimitValue(node, strPath);
        return limit;
    }
    if (!node.is_object()) {
        Fail(strPath,
             "expected a number or {\"maintenance_required\": X, \"out_of_specification\": Y}");
    }
    ExpectObject(node, strPath, {MAINTENANCE, OUT_OF_SPECIFICATION});
    if (node.contains(MAINTENANCE)) {
        limit.fMaintenance = LimitValue(node[MAINTENANCE], strPath + "." + MAINTENANCE);
    }
    if (node.contains(OUT_OF_SPECIFICATION)) {
        limit.fOutOfSpecification =
            LimitValue(node[OUT_OF_SPECIFICATION], strPath + "." + OUT_OF_SPECIFICATION);
    }
    if (!limit.fMaintenance && !limit.fOutOfSpecification) {
        Fail(strPath, "needs maintenance_required, out_of_specification or both");
    }
    if (limit.fMaintenance && limit.fOutOfSpecification &&
        *limit.fMaintenance > *limit.fOutOfSpecification) {
        Fail(strPath, "maintenance_required is above out_of_specification");
    }
    return limit;
}

std::map<std::string, SLimit> Limits(const json& node) {
    if (!node.is_object()) {
        Fail("limits", "expected an object of figure keys");
    }
    std::map<std::string, SLimit> limits;
    for (const auto& item : node.items()) {
        const std::string strPath = "limits." + item.key();
        if (!CFigureCatalogue::IsGradable(item.key())) {
            Fail(strPath, "not a figure that can be graded");
        }
        limits[item.key()] = Limit(item.value(), strPath);
    }
    return limits;
}

SValveSheet FromJson(const json& root) {
    if (!root.is_object()) {
        throw CSheetError("expected a JSON object");
    }
    ExpectObject(root, "valve sheet",
                 {"tag", "bench_set_psi", "area", "stroke", "supply_psi", "packing", "limits"});
    SValveSheet sheet;
    if (root.contains("tag")) {
        sheet.strTag = Text(root["tag"], "tag");
    }
    if (root.contains("bench_set_psi")) {
        sheet.benchSetPsi = BenchSet(root["bench_set_psi"], "bench_set_psi");
    }
    if (root.contains("area")) {
        sheet.actuator.fAreaIn2 =
            Measure(root["area"], "area", &CActuatorUnits::AreaIn2, CActuatorUnits::AreaUnits());
    }
    if (root.contains("stroke")) {
        sheet.actuator.fStrokeIn = Measure(root["stroke"], "stroke", &CActuatorUnits::StrokeIn,
                                           CActuatorUnits::StrokeUnits());
    }
    if (root.contains("supply_psi")) {
        sheet.fSupplyPsi = Positive(root["supply_psi"], "supply_psi");
    }
    if (root.contains("packing")) {
        sheet.strPacking = Text(root["packing"], "packing");
    }
    if (root.contains("limits")) {
        sheet.limits = Limits(root["limits"]);
    }
    // A bench set limit is how far the measured end may lie from the nameplate's.
    for (const EFigure eFigure : {EFigure::BenchSetLowPsi, EFigure::BenchSetHighPsi}) {
        const char* pszKey = CFigureCatalogue::Info(eFigure).pszKey;
        if (sheet.limits.count(pszKey) != 0 && !sheet.benchSetPsi) {
            Fail(std::string("limits.") + pszKey,
                 "a limit on the bench set needs the nameplate's bench_set_psi");
        }
    }
    return sheet;
}

// The parser takes a repeated key silently, the last one winning; a sheet that says two things
// about one key is refused instead. The parser tells each key as it meets it, object by object.
class CDuplicateKeyCheck {
public:
    bool operator()(int /*nDepth*/, json::parse_event_t eEvent, json& parsed) {
        switch (eEvent) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                m_levels.push_back(
                    {eEvent == json::parse_event_t::object_start, ChildPath(), {}, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                m_levels.pop_back();
                break;
            case json::parse_event_t::key:
                Key(parsed.get<std::string>());
                break;
            case json::parse_event_t::value:
                break;
        }
        return true;
    }

private:
    struct SLevel {
        bool bObject;
        std::string strPath;
        std::set<std::string> keys;
        std::string strLastKey;
    };

    static std::string Join(const std::string& strPath, const std::string& strKey) {
        return strPath.empty() ? strKey : strPath + "." + strKey;
    }

    std::string ChildPath() const {
        if (m_levels.empty()) {
            return std::string();
        }
        const SLevel& parent = m_levels.back();
        return parent.bObject ? Join(parent.strPath, parent.strLastKey) : parent.strPath;
    }

    void Key(const std::string& strKey) {
        SLevel& level = m_levels.back();
        if (!level.keys.insert(strKey).second) {
            Fail(Join(level.strPath, strKey), "given twice");
        }
        level.strLastKey = strKey;
    }

    std::vector<SLevel> m_levels;
};

// The parser's own words without its "[json.exception.parse_error.101] " label.
std::string Reason(const std::string& strWhat) {
    const std::size_t nEnd = strWhat.find("] ");
    return nEnd == std::string::npos ? strWhat : strWhat.substr(nEnd + 2);
}

}  // namespace

// Read as a signature is: a folder, a FIFO or /dev/zero gets its message, never a hang.
bool CValveSheetReader::ReadFile(const std::string& strPath) {
    std::string strText;
    std::string strReason;
    switch (CFileBytes::Read(strPath, CValveSheetReader::MAX_BYTES, strText, strReason)) {
        case CFileBytes::EResult::Read:
            return Parse(strText, strPath);
        case CFileBytes::EResult::CannotOpen:
            m_strError = strPath + ": cannot be opened for reading: " + strReason;
            break;
        case CFileBytes::EResult::Folder:
            m_strError = strPath + ": is a folder, not a valve sheet";
            break;
        case CFileBytes::EResult::CannotRead:
            m_strError = strPath + ": cannot be read: " + strReason;
            break;
        case CFileBytes::EResult::TooLarge:
            m_strError = strPath + ": larger than a valve sheet can be (1 MiB)";
            break;
        case CFileBytes::EResult::Quiet:
            m_strError = strPath + ": nothing came from it for " +
                         std::to_string(CFileBytes::QUIET_LIMIT.count()) + " s";
            break;
    }
    m_sheet = SValveSheet();
    return false;
}

bool CValveSheetReader::Parse(const std::string& strJson, const std::string& strName) {
    m_sheet = SValveSheet();
    m_strError.clear();
    json root;
    try {
        root = json::parse(strJson, CDuplicateKeyCheck());
    } catch (const json::exception& error) {  // also a number too large for a double
        m_strError = strName + ": not JSON: " + Reason(error.what());
        return false;
    } catch (const CSheetError& error) {
        m_strError = strName + ": " + error.what();
        return false;
    }
    try {
        m_sheet = FromJson(root);
    } catch (const CSheetError& error) {
        m_strError = strName + ": " + error.what();
        m_sheet = SValveSheet();
        return false;
    }
    return true;
}
