#include "engine/store/Preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/log/Log.h"

namespace eng {

namespace {
// These numbers are written to the kind column, so renumbering them would make existing rows load
// as another type or be ignored.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// Not owned. A store that is destroyed while installed clears this pointer itself.
Preferences* g_current = nullptr;

// Finalizes the statement on every return path; sqlite3_finalize accepts null, so a failed prepare
// needs no special case. Statements must be gone before the connection closes, as sqlite3_close
// refuses while one is open.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    // On failure SQLite allocates the message, and it must be released with sqlite3_free, which
    // accepts null.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    log::Error("preferences: '{}' failed: {}", sql, error ? error : "?");
    sqlite3_free(error);
    return false;
}
}  // namespace

namespace {
/// Why the thing at `path` is not a store we may open, or empty when it may be.
std::string NotOurs(const std::string& path) {
    // A missing file passes, since opening creates it. Any other stat error refuses the store,
    // because nothing is known about what is there.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return path + " is a folder, not a preference store";
        if (!S_ISREG(st.st_mode)) return path + " is a device or pipe, not a preference store";
        if (access(path.c_str(), R_OK | W_OK) != 0)
            return path + " may not be read and written (check its permissions)";
    } else if (errno != ENOENT) {
        return "cannot reach " + path + ": " + std::strerror(errno);
    }
    // The journal beside the store is created in the store's folder.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent part, so the current folder is the one to test.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the access test below fails
    // and supplies the reason.
    std::filesystem::create_directories(folder, ec);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder + " may not be written (check its permissions)";
    return "";
}

/// SQLite's own verdict that a file is not (or no longer) a database of ours.
bool NotADatabase(int code) {
    // Extended result codes keep the primary code in the low byte. SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff gives 11, SQLITE_CORRUPT.
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// Builds a file URI so that query options can be appended. The characters %, ? and # would start
// an escape, the query or the fragment, so they are written in hex: "a#b?.db" becomes
// "file:a%23b%3F.db".
std::string UriEscape(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    // An empty path asks for a memory-only store, which Save treats as success rather than
    // failure.
    if (path_.empty()) return;
    if (std::string why = NotOurs(path_); !why.empty()) {
        Refuse(why);
        return;
    }
    if (std::string why = Lock(); !why.empty()) {
        Refuse(why);
        return;
    }
    OpenResult r = Open();
    if (r == OpenResult::Ok) r = Load();
    // Either Open or Load may find that the file is not a usable database. The replacement is
    // tried once; if that also fails, the store is refused instead of looping.
    if (r == OpenResult::NotOurs) {
        MoveAside();
        // Load may have read some rows before it met the damage, and those must not leak into the
        // fresh store.
        values_.clear();
        // MoveAside released the lock, which belonged to the renamed file, so the new file at this
        // path needs its own.
        r = Lock().empty() ? Open() : OpenResult::Failed;
        if (r == OpenResult::Ok) r = Load();
    }
    if (r != OpenResult::Ok) Refuse("cannot use " + path_ + " (see the log)");
}

// Does not save: keys still dirty are lost unless Save ran before.
Preferences::~Preferences() {
    if (g_current == this) g_current = nullptr;
    Close();
}

// Closing first leaves db_ null and frees the lock, so later Save calls return false and the file
// is not written. The values are then read back through a separate read-only connection.
void Preferences::Refuse(const std::string& why) {
    Close();
    refusal_ = why + "; it is left untouched and progress is kept in memory only";
    log::Error("preferences: {}", refusal_);
    LoadReadOnly();
}

void Preferences::LoadReadOnly() {
    // Shows the player the progress a good but unwritable store holds, without writing a byte.
    struct stat st {};
    if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path_.c_str(), R_OK) != 0)
        return;
    // A plain read-only open sees what another game committed to the journal; a folder that
    // may not be written needs the immutable form (the journal was folded in at the last close).
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        // sqlite3_open_v2 usually hands back a handle even when it fails, so both branches close
        // it.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((UriEscape(path_) + query).c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            // Load reads through db_, so the handle is lent to it for this one call. Setting db_
            // back to null keeps Save from using a read-only connection.
            db_ = db;
            const bool read = Load() == OpenResult::Ok;
            db_ = nullptr;
            sqlite3_close(db);
            if (read) return;
        } else {
            sqlite3_close(db);
        }
        // Rows from a failed attempt are dropped before the next form of opening is tried.
        values_.clear();
    }
}

// Returns an empty string on success, otherwise the reason to show. It creates an empty file if
// none exists, which SQLite accepts as a new database.
std::string Preferences::Lock() {
    if (lockFd_ >= 0) close(lockFd_);
    // An advisory lock on the store itself, held until Close(): SQLite's own locks last only
    // for one transaction, so two games could otherwise interleave and lose a reward. It is
    // taken before SQLite opens the file and let go after SQLite closed it, because closing any
    // descriptor of a file drops the POSIX locks the process holds on it, SQLite's included.
    lockFd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (lockFd_ < 0) return "cannot open " + path_ + ": " + std::strerror(errno);
    // LOCK_NB makes this fail at once instead of waiting for the other holder to exit.
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return "";
    close(lockFd_);
    lockFd_ = -1;
    return path_ + " is in use by another running game";
}

Preferences::OpenResult Preferences::Open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        log::Error("preferences: cannot open {}: {}", path_,
                   db_ ? sqlite3_errmsg(db_) : "out of memory");
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // WAL with normal sync: a commit has reached the system when Save() returns, so the game
    // being killed at any moment keeps it, and a kill mid-write leaves the previous commit
    // intact. The flush to the disk itself happens at the log's checkpoints and when the store
    // closes: a full sync on every commit stalled the frame for a millisecond (far more on a
    // phone's flash) each time the cash changed. Only a power cut can take back the last few
    // commits, and never leaves a broken store.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
          "NULL, value NOT NULL)"})
        if (!Exec(db_, sql))
            return NotADatabase(sqlite3_extended_errcode(db_)) ? OpenResult::NotOurs
                                                               : OpenResult::Failed;
    return OpenResult::Ok;
}

Preferences::OpenResult Preferences::Load() {
    Statement check;
    // Runs before any row is trusted: quick_check answers with a single "ok" row, or with rows
    // describing the problems.
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.s, nullptr) != SQLITE_OK ||
        sqlite3_step(check.s) != SQLITE_ROW) {
        log::Error("preferences: cannot check {}: {}", path_, sqlite3_errmsg(db_));
        return NotADatabase(sqlite3_extended_errcode(db_)) ? OpenResult::NotOurs
                                                           : OpenResult::Failed;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    if (!verdict || std::string(verdict) != "ok") {
        log::Error("preferences: {} failed its integrity check", path_);
        return OpenResult::NotOurs;
    }
    Statement q;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &q.s, nullptr) !=
        SQLITE_OK) {
        log::Error("preferences: cannot read {}: {}", path_, sqlite3_errmsg(db_));
        return NotADatabase(sqlite3_extended_errcode(db_)) ? OpenResult::NotOurs
                                                           : OpenResult::Failed;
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
                // SQLite stores reals as doubles, and a float widened to double converts back to
                // the same value.
                values_[key] = static_cast<float>(sqlite3_column_double(q.s, 2));
                break;
            case kString: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 2));
                values_[key] = std::string(text ? text : "");
                break;
            }
            // The row itself stays in the file, since Save writes only keys that were set.
            default:
                log::Warn("preferences: key '{}' has an unknown type and is ignored", key);
        }
    }
    // The loop also ends on an error; only SQLITE_DONE shows that all rows were read.
    if (rc != SQLITE_DONE) {
        log::Error("preferences: reading {} stopped: {}", path_, sqlite3_errmsg(db_));
        return NotADatabase(rc) ? OpenResult::NotOurs : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// The database is closed before the lock is released, for the reason given in Lock. Both handles
// are reset, so a repeated call, such as Refuse followed by the destructor, does nothing more.
void Preferences::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    if (lockFd_ >= 0) close(lockFd_);
    lockFd_ = -1;
}

void Preferences::MoveAside() {
    Close();
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // The time in the name, to the second, keeps earlier rejected copies from being replaced by
    // the rename.
    movedAside_ = path_ + ".unreadable-" + stamp;
    // Only called for a regular file that SQLite itself rejected (see NotOurs and Open).
    std::error_code ec;
    std::filesystem::rename(path_, movedAside_, ec);
    // The journal files must move along with the database; left behind, they would sit beside the
    // new file under the names SQLite expects for its own. They are often absent, so errors are
    // ignored.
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

// A key stored under another type also yields the fallback, without conversion: after
// SetFloat("x", 2.0f), GetInt("x", 7) returns 7. GetFloat and GetString follow the same rule.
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

// True for a value of any type, so a getter of another type may still return its fallback.
bool Preferences::HasKey(std::string_view key) const {
    return values_.count(std::string(key)) > 0;
}

// Only the key is recorded as changed. Save looks the value up later, so the last of several
// writes to a key is the one stored.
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
    // With nothing to write, the result tells whether saving works at all: true for an open or
    // memory-only store, false for one that was refused.
    if (!db_ || dirty_.empty()) return db_ != nullptr || path_.empty();
    // IMMEDIATE takes the write lock up front, so a conflict with another writer shows here before
    // any row is touched.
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
        // Kind and value are bound together, so saving a key under a new type replaces both
        // columns of its row.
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
        // One failed row undoes the whole batch. dirty_ is kept, so the next Save tries all of
        // these keys again.
        if (sqlite3_step(upsert.s) != SQLITE_DONE) {
            log::Error("preferences: saving '{}' failed: {}", key, sqlite3_errmsg(db_));
            Exec(db_, "ROLLBACK");
            return false;
        }
        // A finished statement must be reset before it can be bound and run for the next key.
        sqlite3_reset(upsert.s);
    }
    if (!Exec(db_, "COMMIT")) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        Exec(db_, "ROLLBACK");
        return false;
    }
    dirty_.clear();
    return true;
}

// The fallback is a single static store, so values set through it last between calls, but they are
// not carried over to a store installed later.
Preferences& Preferences::Current() {
    if (!g_current) {
        // Nobody installed a store: keep values in memory so the game still runs.
        static Preferences memoryOnly("");
        return memoryOnly;
    }
    return *g_current;
}

// Takes no ownership; passing null returns Current to the in-memory fallback.
void Preferences::SetCurrent(Preferences* prefs) {
    g_current = prefs;
}

// Tries XDG_DATA_HOME, then HOME, then the account's passwd entry; a variable that is set but
// empty counts as missing. With HOME=/home/player and no XDG_DATA_HOME, "game" gives
// /home/player/.local/share/game.
std::string UserDataFolder(std::string_view application) {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir)
        base = std::filesystem::path(user->pw_dir) / ".local" / "share";
    else
        // A shared folder such as /tmp would let another user read or plant the player's data.
        throw NoUserDataFolder(
            "no home folder: set HOME or XDG_DATA_HOME, or give the store with --prefs");
    // `application` should be a relative name, because appending an absolute path would replace
    // the base.
    base /= application;
    std::error_code ec;
    // A failure to create the folder is not reported here; the path is returned all the same.
    std::filesystem::create_directories(base, ec);
    return base.string();
}

}  // namespace eng
