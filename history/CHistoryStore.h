// The valve history: every signature once (by its SHA-256), its file's bytes, its figures.
// Open takes a store address (CStoreUrl) and makes the store ready; every change is one
// transaction, so a failure at any call leaves no half record. Failures are CHistoryError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/CDatabase.h"
#include "history/SHistoryRecord.h"

struct SAddResult {
    bool bAdded = false;  // false: the same bytes were already in the history
    std::int64_t nId = 0;
};

class CHistoryStore {
public:
    explicit CHistoryStore(std::unique_ptr<CDatabase> database);

    static std::unique_ptr<CHistoryStore> Open(const std::string& strUrl);

    // The record's nId and strAnalysisJson's place in the list are ignored; nId comes back.
    SAddResult Add(const SHistoryRecord& record, const std::string& strFileBytes);
    // Replaces the analysis' part of a record: version, status, whole answer, figures.
    void UpdateAnalysis(std::int64_t nId, const SHistoryRecord& analysed);

    // Ordered by tag, then date, then id; figures included, the analysis' answer not.
    std::vector<SHistoryRecord> List(const SListFilter& filter = {});
    std::optional<SHistoryRecord> Get(std::int64_t nId);
    std::optional<std::string> FileBytes(std::int64_t nId);
    std::optional<std::int64_t> IdOfSha256(const std::string& strSha256);
    std::vector<std::int64_t> Ids();
    // One tag's values of one figure, in date order.
    std::vector<STrendPoint> Trend(const std::string& strTag, const std::string& strKey);
    // Every signature, ordered by tag, date and id, with the figures of the keys given.
    std::vector<SOverviewRow> Overview(const std::vector<std::string>& keys);

    // What does not hold together (a record without its file, a figure without its record, bytes
    // that do not match their hash); empty for a sound store.
    std::vector<std::string> Verify();

    CDatabase& Database() { return *m_pDatabase; }
    std::string Where() const { return m_pDatabase->Where(); }
    std::string LocalFile() const { return m_pDatabase->LocalFile(); }

private:
    template <class F>
    void InTransaction(F&& work);
    void AddFigures(std::int64_t nId, const std::vector<SFigureValue>& figures);
    void AttachFigures(std::vector<SHistoryRecord>& records, const std::string& strWhere,
                       const std::vector<SDbValue>& params);
    static SHistoryRecord RecordOf(const DbRow& row);

    std::unique_ptr<CDatabase> m_pDatabase;
};
