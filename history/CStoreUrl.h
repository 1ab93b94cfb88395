// Where the history store is: --db, else NEMRA_DB, else an SQLite file under
// $XDG_DATA_HOME/nemra/ (~/.local/share/nemra/ by default), made on first use.
// "sqlite:PATH" names an SQLite file; "postgresql://..." (or "postgres://...") is libpq's URI.
// A URI that carries a password is refused: the password belongs in PGPASSWORD or ~/.pgpass,
// where no process list, shell history or log shows it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "history/CDatabase.h"

class CStoreUrl {
public:
    static constexpr const char* ENVIRONMENT = "NEMRA_DB";
    static constexpr const char* FILE_NAME = "history.sqlite";

    // The URL in force: the option if given, else the environment's, else the default file.
    static std::string Resolve(const std::optional<std::string>& strOption);
    // The default SQLite file; its folder is made here.
    static std::string DefaultUrl();
    // Connects; CHistoryError (EHistoryFault::Url) for an address that is not one.
    static std::unique_ptr<CDatabase> Connect(const std::string& strUrl);

private:
    static void RefusePassword(const std::string& strUrl);
};
