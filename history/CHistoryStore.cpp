#include "history/CHistoryStore.h"

#include <cmath>
#include <unordered_map>

#include "history/CHistoryError.h"
#include "history/CHistorySchema.h"
#include "history/CSha256.h"
#include "history/CStoreUrl.h"

namespace {

constexpr const char* RECORD_COLUMNS =
    "id, sha256, tag, sig_date, kind, samples, as_state, technician, work_order, note, "
    "valve_sheet, imported_at, source_file, analysis_version, status";

std::int64_t Integer(const std::optional<std::string>& value) {
    return value ? std::stoll(*value) : 0;
}

double Real(const std::optional<std::string>& value) {
    return value ? std::stod(*value) : 0;
}

// "$n, $n+1, ..." for nCount parameters from nFirst on.
std::string Placeholders(std::size_t nFirst, std::size_t nCount) {
    std::string strList;
    for (std::size_t i = 0; i < nCount; ++i) {
        strList += (i ? ", $" : "$") + std::to_string(nFirst + i);
    }
    return strList;
}

SFigureValue FigureOf(const DbRow& row, std::size_t nFirst) {
    return {row.at(nFirst).value_or(""), Real(row.at(nFirst + 1)), row.at(nFirst + 2)};
}

}  // namespace

CHistoryStore::CHistoryStore(std::unique_ptr<CDatabase> database)
    : m_pDatabase(std::move(database)) {
    CHistorySchema::Prepare(*m_pDatabase);
}

std::unique_ptr<CHistoryStore> CHistoryStore::Open(const std::string& strUrl) {
    return std::make_unique<CHistoryStore>(CStoreUrl::Connect(strUrl));
}

template <class F>
void CHistoryStore::InTransaction(F&& work) {
    m_pDatabase->BeginWrite();
    try {
        work();
        m_pDatabase->Commit();
    } catch (...) {
        m_pDatabase->RollbackQuietly();
        throw;
    }
}

SAddResult CHistoryStore::Add(const SHistoryRecord& record, const std::string& strFileBytes) {
    SAddResult result;
    try {
        InTransaction([&] {
            if (const std::optional<std::int64_t> nId = IdOfSha256(record.strSha256)) {
                result = {false, *nId};
                return;
            }
            const std::vector<DbRow> rows = m_pDatabase->Query(
                "INSERT INTO signature (sha256, tag, sig_date, kind, samples, as_state, "
                "technician, work_order, note, valve_sheet, imported_at, source_file, "
                "analysis_version, analysis, status) VALUES (" +
                    Placeholders(1, 15) + ") RETURNING id",
                {SDbValue::Text(record.strSha256), SDbValue::Blob(record.strTag),
                 SDbValue::Text(record.strDate), SDbValue::Text(record.strType),
                 SDbValue::Integer(record.nSamples), SDbValue::Text(record.strAs),
                 SDbValue::Blob(record.strTechnician), SDbValue::Blob(record.strWorkOrder),
                 SDbValue::Blob(record.strNote), SDbValue::Blob(record.strValveSheet),
                 SDbValue::Text(record.strImportedAt), SDbValue::Blob(record.strSourceFile),
                 SDbValue::Text(record.strAnalysisVersion), SDbValue::Blob(record.strAnalysisJson),
                 SDbValue::OptionalText(record.strStatus)});
            result = {true, Integer(rows.at(0).at(0))};
            m_pDatabase->Execute("INSERT INTO signature_file (signature_id, bytes) VALUES ($1, $2)",
                                 {SDbValue::Integer(result.nId), SDbValue::Blob(strFileBytes)});
            AddFigures(result.nId, record.figures);
        });
    } catch (const CHistoryError& error) {
        // Another workstation stored the same bytes between our look and our insert.
        if (error.Fault() != EHistoryFault::Duplicate) {
            throw;
        }
        const std::optional<std::int64_t> nId = IdOfSha256(record.strSha256);
        if (!nId) {
            throw;
        }
        result = {false, *nId};
    }
    return result;
}

void CHistoryStore::AddFigures(std::int64_t nId, const std::vector<SFigureValue>& figures) {
    std::string strSql = "INSERT INTO figure (signature_id, key, value, status) VALUES ";
    std::vector<SDbValue> params;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // A figure that is not finite is no value: SQLite would turn NaN into NULL and refuse
        // it, PostgreSQL would keep it, so neither engine is given one.
        if (!std::isfinite(figures[i].fValue)) {
            continue;
        }
        strSql += (params.empty() ? "(" : ", (") + Placeholders(params.size() + 1, 4) + ")";
        params.push_back(SDbValue::Integer(nId));
        params.push_back(SDbValue::Text(figures[i].strKey));
        params.push_back(SDbValue::Real(figures[i].fValue));
        params.push_back(SDbValue::OptionalText(figures[i].strStatus));
    }
    if (!params.empty()) {
        m_pDatabase->Execute(strSql, params);
    }
}

void CHistoryStore::UpdateAnalysis(std::int64_t nId, const SHistoryRecord& analysed) {
    InTransaction([&] {
        m_pDatabase->Execute(
            "UPDATE signature SET analysis_version = $1, analysis = $2, status = $3 WHERE id = $4",
            {SDbValue::Text(analysed.strAnalysisVersion), SDbValue::Blob(analysed.strAnalysisJson),
             SDbValue::OptionalText(analysed.strStatus), SDbValue::Integer(nId)});
        m_pDatabase->Execute("DELETE FROM figure WHERE signature_id = $1",
                             {SDbValue::Integer(nId)});
        AddFigures(nId, analysed.figures);
    });
}

SHistoryRecord CHistoryStore::RecordOf(const DbRow& row) {
    SHistoryRecord record;
    record.nId = Integer(row.at(0));
    record.strSha256 = row.at(1).value_or("");
    record.strTag = row.at(2).value_or("");
    record.strDate = row.at(3).value_or("");
    record.strType = row.at(4).value_or("");
    record.nSamples = Integer(row.at(5));
    record.strAs = row.at(6).value_or("");
    record.strTechnician = row.at(7).value_or("");
    record.strWorkOrder = row.at(8).value_or("");
    record.strNote = row.at(9).value_or("");
    record.strValveSheet = row.at(10).value_or("");
    record.strImportedAt = row.at(11).value_or("");
    record.strSourceFile = row.at(12).value_or("");
    record.strAnalysisVersion = row.at(13).value_or("");
    record.strStatus = row.at(14);
    return record;
}

void CHistoryStore::AttachFigures(std::vector<SHistoryRecord>& records, const std::string& strWhere,
                                  const std::vector<SDbValue>& params) {
    std::unordered_map<std::int64_t, SHistoryRecord*> byId;
    for (SHistoryRecord& record : records) {
        byId[record.nId] = &record;
    }
    const std::vector<DbRow> rows = m_pDatabase->Query(
        "SELECT f.signature_id, f.key, f.value, f.status FROM figure f JOIN signature s ON s.id "
        "= f.signature_id" +
            strWhere + " ORDER BY f.signature_id, f.key",
        params);
    for (const DbRow& row : rows) {
        const auto found = byId.find(Integer(row.at(0)));
        if (found != byId.end()) {
            found->second->figures.push_back(FigureOf(row, 1));
        }
    }
}

std::vector<SHistoryRecord> CHistoryStore::List(const SListFilter& filter) {
    std::string strWhere;
    std::vector<SDbValue> params;
    if (filter.strTag) {
        params.push_back(SDbValue::Blob(*filter.strTag));
        strWhere += " WHERE s.tag = $" + std::to_string(params.size());
    }
    if (filter.strSince) {
        params.push_back(SDbValue::Text(*filter.strSince));
        strWhere += (strWhere.empty() ? " WHERE" : " AND") + std::string(" s.sig_date >= $") +
                    std::to_string(params.size());
    }
    std::vector<SHistoryRecord> records;
    for (const DbRow& row :
         m_pDatabase->Query(std::string("SELECT ") + RECORD_COLUMNS + " FROM signature s" +
                                strWhere + " ORDER BY s.tag, s.sig_date, s.id",
                            params)) {
        records.push_back(RecordOf(row));
    }
    AttachFigures(records, strWhere, params);
    return records;
}

std::optional<SHistoryRecord> CHistoryStore::Get(std::int64_t nId) {
    const std::vector<SDbValue> params = {SDbValue::Integer(nId)};
    const std::vector<DbRow> rows = m_pDatabase->Query(
        std::string("SELECT ") + RECORD_COLUMNS + ", analysis FROM signature s WHERE s.id = $1",
        params);
    if (rows.empty()) {
        return std::nullopt;
    }
    std::vector<SHistoryRecord> records = {RecordOf(rows[0])};
    records[0].strAnalysisJson = rows[0].at(15).value_or("");
    AttachFigures(records, " WHERE s.id = $1", params);
    return records[0];
}

std::optional<std::string> CHistoryStore::FileBytes(std::int64_t nId) {
    const std::vector<DbRow> rows = m_pDatabase->Query(
        "SELECT bytes FROM signature_file WHERE signature_id = $1", {SDbValue::Integer(nId)});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows[0].at(0).value_or("");
}

std::optional<std::int64_t> CHistoryStore::IdOfSha256(const std::string& strSha256) {
    const std::vector<DbRow> rows = m_pDatabase->Query("SELECT id FROM signature WHERE sha256 = $1",
                                                       {SDbValue::Text(strSha256)});
    if (rows.empty()) {
        return std::nullopt;
    }
    return Integer(rows[0].at(0));
}

std::vector<std::int64_t> CHistoryStore::Ids() {
    std::vector<std::int64_t> ids;
    for (const DbRow& row : m_pDatabase->Query("SELECT id FROM signature ORDER BY id")) {
        ids.push_back(Integer(row.at(0)));
    }
    return ids;
}

std::vector<STrendPoint> CHistoryStore::Trend(const std::string& strTag,
                                              const std::string& strKey) {
    std::vector<STrendPoint> points;
    for (const DbRow& row : m_pDatabase->Query(
             "SELECT s.id, s.sig_date, f.value, f.status FROM signature s JOIN figure f ON "
             "f.signature_id = s.id AND f.key = $2 WHERE s.tag = $1 ORDER BY s.sig_date, s.id",
             {SDbValue::Blob(strTag), SDbValue::Text(strKey)})) {
        points.push_back({Integer(row.at(0)), row.at(1).value_or(""), Real(row.at(2)), row.at(3)});
    }
    return points;
}

std::vector<SOverviewRow> CHistoryStore::Overview(const std::vector<std::string>& keys) {
    std::vector<SOverviewRow> rows;
    std::unordered_map<std::int64_t, std::size_t> indexOf;
    for (const DbRow& row :
         m_pDatabase->Query("SELECT id, tag, sig_date, as_state, status FROM signature ORDER BY "
                            "tag, sig_date, id")) {
        indexOf[Integer(row.at(0))] = rows.size();
        rows.push_back({Integer(row.at(0)),
                        row.at(1).value_or(""),
                        row.at(2).value_or(""),
                        row.at(3).value_or(""),
                        row.at(4),
                        {}});
    }
    if (keys.empty()) {
        return rows;
    }
    std::vector<SDbValue> params;
    for (const std::string& strKey : keys) {
        params.push_back(SDbValue::Text(strKey));
    }
    for (const DbRow& row :
         m_pDatabase->Query("SELECT signature_id, key, value, status FROM figure WHERE key IN (" +
                                Placeholders(1, keys.size()) + ")",
                            params)) {
        const auto found = indexOf.find(Integer(row.at(0)));
        if (found != indexOf.end()) {
            rows[found->second].figures.push_back(FigureOf(row, 1));
        }
    }
    return rows;
}

std::vector<std::string> CHistoryStore::Verify() {
    std::vector<std::string> problems;
    const struct {
        const char* pszSql;
        const char* pszWhat;
    } checks[] = {
        {"SELECT s.id FROM signature s LEFT JOIN signature_file f ON f.signature_id = s.id "
         "WHERE f.signature_id IS NULL",
         "a record without its file"},
        {"SELECT f.signature_id FROM signature_file f LEFT JOIN signature s ON s.id = "
         "f.signature_id WHERE s.id IS NULL",
         "a file without its record"},
        {"SELECT f.signature_id FROM figure f LEFT JOIN signature s ON s.id = f.signature_id "
         "WHERE s.id IS NULL",
         "a figure without its record"},
    };
    for (const auto& check : checks) {
        for (const DbRow& row : m_pDatabase->Query(check.pszSql)) {
            problems.push_back(std::string(check.pszWhat) + ": " + row.at(0).value_or("?"));
        }
    }
    for (const DbRow& row : m_pDatabase->Query(
             "SELECT s.id, s.sha256, f.bytes FROM signature s JOIN signature_file f ON "
             "f.signature_id = s.id")) {
        if (CSha256::Hex(row.at(2).value_or("")) != row.at(1).value_or("")) {
            problems.push_back("bytes that do not match their hash: " + row.at(0).value_or("?"));
        }
    }
    return problems;
}
