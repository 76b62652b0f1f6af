#include "engine/store/Preferences.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/log/Log.h"

namespace eng {

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

Preferences* g_current = nullptr;

struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    log::Error("preferences: '{}' failed: {}", sql, error ? error : "?");
    sqlite3_free(error);
    return false;
}
}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    if (!Open() || !Load()) {
        MoveAside();
        values_.clear();
        if (!Open() || !Load()) {
            log::Error("preferences: cannot use {}; progress is kept in memory only", path_);
            Close();
        }
    }
}

Preferences::~Preferences() {
    if (g_current == this) g_current = nullptr;
    Close();
}

bool Preferences::Open() {
    std::error_code ec;
    const auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        log::Error("preferences: cannot open {}: {}", path_,
                   db_ ? sqlite3_errmsg(db_) : "out of memory");
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with full sync: a commit is on disk when Save() returns, and a kill mid-write leaves
    // the previous commit intact.
    return Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=FULL") &&
           Exec(db_,
                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                "NULL, "
                "value NOT NULL)");
}

bool Preferences::Load() {
    Statement check;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.s, nullptr) != SQLITE_OK ||
        sqlite3_step(check.s) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0))) != "ok") {
        log::Error("preferences: {} failed its integrity check", path_);
        return false;
    }
    Statement q;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &q.s, nullptr) !=
        SQLITE_OK) {
        log::Error("preferences: cannot read {}: {}", path_, sqlite3_errmsg(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        if (!key) continue;
        switch (sqlite3_column_int(q.s, 1)) {
            case kInt:
                values_[key] = sqlite3_column_int(q.s, 2);
                break;
            case kFloat:
                values_[key] = static_cast<float>(sqlite3_column_double(q.s, 2));
                break;
            case kString: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 2));
                values_[key] = std::string(text ? text : "");
                break;
            }
            default:
                log::Warn("preferences: key '{}' has an unknown type and is ignored", key);
        }
    }
    if (rc != SQLITE_DONE) {
        log::Error("preferences: reading {} stopped: {}", path_, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void Preferences::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Preferences::MoveAside() {
    Close();
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    movedAside_ = path_ + ".unreadable-" + stamp;
    std::error_code ec;
    std::filesystem::rename(path_, movedAside_, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(path_ + suffix, movedAside_ + suffix, ignored);
    }
    if (ec)
        log::Error("preferences: {} is unreadable and could not be moved aside: {}", path_,
                   ec.message());
    else
        log::Error("preferences: {} was unreadable; moved it to {} and started from defaults",
                   path_, movedAside_);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.count(std::string(key)) > 0;
}

void Preferences::Put(std::string_view key, Value value) {
    std::string k(key);
    values_[k] = std::move(value);
    dirty_.insert(std::move(k));
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool Preferences::Save() {
    if (!db_ || dirty_.empty()) return db_ != nullptr || path_.empty();
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    Statement upsert;
    if (sqlite3_prepare_v2(
            db_,
            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            -1, &upsert.s, nullptr) != SQLITE_OK) {
        log::Error("preferences: cannot prepare the save: {}", sqlite3_errmsg(db_));
        Exec(db_, "ROLLBACK");
        return false;
    }
    for (const std::string& key : dirty_) {
        const Value& v = values_.at(key);
        sqlite3_bind_text(upsert.s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(upsert.s, 2, kInt);
            sqlite3_bind_int(upsert.s, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            sqlite3_bind_int(upsert.s, 2, kFloat);
            sqlite3_bind_double(upsert.s, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_int(upsert.s, 2, kString);
            sqlite3_bind_text(upsert.s, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(upsert.s) != SQLITE_DONE) {
            log::Error("preferences: saving '{}' failed: {}", key, sqlite3_errmsg(db_));
            Exec(db_, "ROLLBACK");
            return false;
        }
        sqlite3_reset(upsert.s);
    }
    if (!Exec(db_, "COMMIT")) {
        Exec(db_, "ROLLBACK");
        return false;
    }
    dirty_.clear();
    return true;
}

Preferences& Preferences::Current() {
    if (!g_current) {
        // Nobody installed a store: keep values in memory so the game still runs.
        static Preferences memoryOnly("");
        return memoryOnly;
    }
    return *g_current;
}

void Preferences::SetCurrent(Preferences* prefs) {
    g_current = prefs;
}

std::string UserDataFolder(std::string_view application) {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    base /= application;
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    return base.string();
}

}  // namespace eng
