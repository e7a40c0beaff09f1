#include "game/services/analytics/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace game {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema = "PRAGMA journal_mode=WAL;"
                                "PRAGMA synchronous=FULL;"
                                "CREATE TABLE IF NOT EXISTS outbox ("
                                " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " kind TEXT NOT NULL,"
                                " id TEXT NOT NULL,"
                                " status TEXT NOT NULL DEFAULT '');"
                                "SELECT count(*) FROM outbox;";

bool damaged(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

std::string text(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}
} // namespace

AnalyticsOutbox::AnalyticsOutbox(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    if (open()) return;
    eng::Log::error("analytics outbox '" + path_ + "' cannot be used; events are kept in memory this run");
}

AnalyticsOutbox::~AnalyticsOutbox() { close(); }

void AnalyticsOutbox::close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool AnalyticsOutbox::open() {
    std::error_code ec;
    fs::path p(path_);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db_, 1000);
            rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db_, "INSERT INTO outbox(kind, id, status) VALUES(?, ?, ?)", -1, &insert_, nullptr);
        if (rc == SQLITE_OK) return true;
        close();
        if (!damaged(rc) || attempt > 0) return false;
        // Not a database we can read: keep it for a look later, start a fresh one.
        movedAside_ = path_ + ".damaged";
        fs::remove(movedAside_, ec);
        fs::rename(path_, movedAside_, ec);
        fs::remove(path_ + "-wal", ec);
        fs::remove(path_ + "-shm", ec);
        eng::Log::error("analytics outbox '" + path_ + "' was damaged; moved to '" + movedAside_ + "'");
    }
    return false;
}

void AnalyticsOutbox::append(const AnalyticsEvent& e) {
    if (!db_) {
        memory_.push_back(e);
        return;
    }
    sqlite3_reset(insert_);
    sqlite3_bind_text(insert_, 1, e.kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 2, e.id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, e.status.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insert_) != SQLITE_DONE) {
        eng::Log::error(std::string("analytics outbox write failed: ") + sqlite3_errmsg(db_));
        memory_.push_back(e);
    }
    sqlite3_reset(insert_);
}

std::vector<AnalyticsEvent> AnalyticsOutbox::all() const {
    std::vector<AnalyticsEvent> out;
    if (db_) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT kind, id, status FROM outbox ORDER BY seq", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) out.push_back({text(s, 0), text(s, 1), text(s, 2)});
        sqlite3_finalize(s);
    }
    out.insert(out.end(), memory_.begin(), memory_.end());
    return out;
}

} // namespace game
