#include "cli/CUploadHistory.h"

#ifdef NEMRA_HISTORY
#include <cstdlib>
#include <optional>

#include "analysis/CShownText.h"
#include "cli/CConsole.h"
#include "history/CHistoryError.h"
#include "history/CHistoryImporter.h"
#include "history/CStoreUrl.h"

namespace {

std::string g_strDb;
CLI::Option* g_pDb = nullptr;

}  // namespace

void CUploadHistory::AddOption(CLI::App& upload) {
    g_pDb = upload
                .add_option("--db", g_strDb,
                            std::string("Record each complete file in the valve history at this "
                                        "store (as nemra-cli history --db); ") +
                                CStoreUrl::ENVIRONMENT + " does the same")
                ->type_name("URL");
}

void CUploadHistory::Record(CConsole& console, const std::string& strFile,
                            const std::string& strTag, const SUploadResult& result) {
    const char* pszEnvironment = std::getenv(CStoreUrl::ENVIRONMENT);
    const bool bGiven = g_pDb && g_pDb->count() > 0;
    if (result.eEnd != EUploadEnd::Complete || (!bGiven && !(pszEnvironment && *pszEnvironment))) {
        return;
    }
    if (!result.strNotFinite.empty()) {
        console.Err() << "nemra-cli: " << CShownText::Escaped(strFile)
                      << " is not added to the history: " << result.strNotFinite
                      << "; once checked, nemra-cli history import adds it\n";
        return;
    }
    try {
        std::unique_ptr<CHistoryStore> pStore =
            CHistoryStore::Open(CStoreUrl::Resolve(bGiven ? std::optional(g_strDb) : std::nullopt));
        SImportOptions options;
        options.strTag = strTag;
        const SImportResult result = CHistoryImporter(*pStore, options).ImportFile(strFile);
        if (result.eOutcome == EImportOutcome::Refused) {
            console.Err() << "nemra-cli: " << CShownText::Escaped(strFile)
                          << " was not added to the history: " << result.strMessage << "\n";
        }
    } catch (const CHistoryError& error) {
        console.Err() << "nemra-cli: " << CShownText::Escaped(strFile)
                      << " is written but not in the history: " << error.what() << "\n";
    }
}

#else

void CUploadHistory::AddOption(CLI::App&) {}

void CUploadHistory::Record(CConsole&, const std::string&, const std::string&,
                            const SUploadResult&) {}

#endif
