#include "history/CHistoryImporter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "analysis/CFileBytes.h"
#include "analysis/CSignatureReader.h"
#include "history/CRecordAnalysis.h"
#include "history/CSha256.h"
#include "history/CSignatureDate.h"
#include "history/CTagFromName.h"

CHistoryImporter::CHistoryImporter(CHistoryStore& store, SImportOptions options)
    : m_store(store), m_options(std::move(options)) {}

std::optional<std::string> CHistoryImporter::ReadBytes(const std::string& strPath,
                                                       std::string& strWhy, std::size_t nMaxBytes,
                                                       const std::string& strWhat) {
    std::string strBytes;
    std::string strReason;
    switch (CFileBytes::Read(strPath, nMaxBytes, strBytes, strReason)) {
        case CFileBytes::EResult::Read:
            return strBytes;
        case CFileBytes::EResult::Folder:
            strWhy = "a folder, not a file";
            break;
        case CFileBytes::EResult::CannotOpen:
        case CFileBytes::EResult::CannotRead:
            strWhy = strReason;
            break;
        case CFileBytes::EResult::TooLarge:
            strWhy = "larger than a " + strWhat + " can be (over " + std::to_string(nMaxBytes) +
                     " bytes)";
            break;
        case CFileBytes::EResult::Quiet:
            strWhy = "nothing came from it for " + std::to_string(CFileBytes::QUIET_LIMIT.count()) +
                     " s";
            break;
    }
    return std::nullopt;
}

std::vector<std::string> CHistoryImporter::FilesIn(const std::string& strFolder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             strFolder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string strExtension = it->path().extension().string();
        std::transform(strExtension.begin(), strExtension.end(), strExtension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Whatever bears the name is taken, a FIFO, a device, a folder or a broken link too: the
        // reader refuses what is no signature, and the refusal is listed instead of a silence.
        if (strExtension == ".sig") {
            files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

SPreparedImport CHistoryImporter::Prepare(std::string strBytes, const std::string& strSource,
                                          const SImportOptions& options) {
    SPreparedImport prepared;
    SImportResult& result = prepared.result;
    result.strTag = options.strTag ? *options.strTag : CTagFromName::FromPath(strSource);
    CSignatureReader reader;
    if (!reader.Parse(strBytes)) {
        result.strMessage = reader.Error().Text();
        return prepared;
    }
    const SSignature& signature = reader.Signature();
    const std::optional<std::string> strDate = CSignatureDate::Iso(signature.strDate);
    if (!strDate) {
        result.strMessage = "line 3: the date \"" + signature.strDate + "\" is not mm/dd/yy";
        return prepared;
    }
    if (result.strTag.empty()) {
        result.strMessage = "no tag: give one with --tag";
        return prepared;
    }
    for (const SFileNote& warning : signature.warnings) {
        result.warnings.push_back(warning.Text());
    }
    SHistoryRecord& record = prepared.record;
    record.strSha256 = CSha256::Hex(strBytes);
    record.strTag = result.strTag;
    record.strDate = *strDate;
    record.strType = signature.bRamp ? "ramp" : "step";
    record.nSamples = static_cast<std::int64_t>(signature.rows.size());
    record.strAs = options.strAs;
    record.strTechnician = options.strTechnician;
    record.strWorkOrder = options.strWorkOrder;
    record.strNote = options.strNote;
    record.strValveSheet = options.strValveSheet;
    record.strImportedAt = CSignatureDate::NowUtc();
    record.strSourceFile = strSource;
    if (!CRecordAnalysis::Analyse(signature, record, result.strMessage)) {
        return prepared;
    }
    prepared.strBytes = std::move(strBytes);
    result.eOutcome = EImportOutcome::Added;
    return prepared;
}

SImportResult CHistoryImporter::Add(SPreparedImport& prepared) {
    SImportResult result = prepared.result;
    if (result.eOutcome == EImportOutcome::Refused) {
        return result;
    }
    const SAddResult added = m_store.Add(prepared.record, prepared.strBytes);
    result.nId = added.nId;
    result.eOutcome = added.bAdded ? EImportOutcome::Added : EImportOutcome::AlreadyThere;
    return result;
}

SImportResult CHistoryImporter::ImportBytes(std::string strBytes, const std::string& strSource) {
    SPreparedImport prepared = Prepare(std::move(strBytes), strSource, m_options);
    return Add(prepared);
}

SImportResult CHistoryImporter::ImportFile(const std::string& strPath) {
    std::string strWhy;
    std::optional<std::string> strBytes =
        ReadBytes(strPath, strWhy, CSignatureReader::MAX_FILE_BYTES, "signature");
    if (!strBytes) {
        SImportResult result;
        result.strTag = m_options.strTag.value_or(CTagFromName::FromPath(strPath));
        result.strMessage = "cannot be read: " + strWhy;
        return result;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(strPath, error);
    return ImportBytes(std::move(*strBytes),
                       error ? strPath : absolute.lexically_normal().string());
}

bool CHistoryImporter::Reanalyse(std::int64_t nId) {
    std::optional<SHistoryRecord> record = m_store.Get(nId);
    const std::optional<std::string> strBytes = m_store.FileBytes(nId);
    CSignatureReader reader;
    if (!record || !strBytes || !reader.Parse(*strBytes)) {
        return false;
    }
    std::string strError;
    if (!CRecordAnalysis::Analyse(reader.Signature(), *record, strError)) {
        return false;
    }
    m_store.UpdateAnalysis(nId, *record);
    return true;
}
