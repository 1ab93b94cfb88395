// Brings signature files into the history: reads and checks each file, works out its tag and
// date, analyses it and adds it as one record. A file the reader refuses is reported and not
// stored; a file whose bytes are already there is "already in the history".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/CHistoryStore.h"
#include "history/SHistoryRecord.h"

struct SImportOptions {
    std::optional<std::string> strTag;  // else from the file's name
    std::string strAs;                  // "as-found", "as-left" or empty
    std::string strTechnician;
    std::string strWorkOrder;
    std::string strNote;
    std::string strValveSheet;  // the sheet's text
};

enum class EImportOutcome { Added, AlreadyThere, Refused };

struct SImportResult {
    EImportOutcome eOutcome = EImportOutcome::Refused;
    std::int64_t nId = 0;
    std::string strTag;
    std::string strMessage;             // why it was refused
    std::vector<std::string> warnings;  // what the reader noticed in a file it kept
};

// A record ready to be added, made without the store (so many can be made at once).
struct SPreparedImport {
    SImportResult result;  // Refused, or the tag and warnings of one to add
    SHistoryRecord record;
    std::string strBytes;
};

class CHistoryImporter {
public:
    explicit CHistoryImporter(CHistoryStore& store, SImportOptions options = {});

    // CHistoryError when the store fails; the file is then not in it.
    SImportResult ImportFile(const std::string& strPath);
    SImportResult ImportBytes(std::string strBytes, const std::string& strSource);
    SImportResult Add(SPreparedImport& prepared);
    // Works out a stored record's figures again with this analysis; false when its file can no
    // longer be read as a signature (a reader grown stricter), which leaves the record as it was.
    bool Reanalyse(std::int64_t nId);

    static SPreparedImport Prepare(std::string strBytes, const std::string& strSource,
                                   const SImportOptions& options);
    // The bytes of a file, read no further than nMaxBytes (a FIFO or /dev/zero cannot hold the
    // import); none, with the reason in strWhy, when it cannot be read; strWhat names what it
    // should be.
    static std::optional<std::string> ReadBytes(const std::string& strPath, std::string& strWhy,
                                                std::size_t nMaxBytes, const std::string& strWhat);
    // The signature files of a folder and its subfolders (*.sig), sorted.
    static std::vector<std::string> FilesIn(const std::string& strFolder);

private:
    CHistoryStore& m_store;
    SImportOptions m_options;
};
