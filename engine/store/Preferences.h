#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace eng {

/// Typed key-value preferences held in memory and written to an SQLite file by Save(). A crash
/// at any moment leaves the last saved state readable. Only our own file is ever moved aside: a
/// regular file that SQLite reports as not a database (or corrupt) is renamed and the store
/// starts from defaults. Anything else at the path (a folder, a device, a FIFO, a file or folder
/// we may not read or write, a store another running game holds) is left untouched: the store
/// is then refused (refused() and refusal() say why), keeps values in memory only (a good file
/// that can still be read is read, so the player sees their progress) and never writes. The
/// file is locked while open, so a second game on the same store is refused. An empty path
/// keeps everything in memory.
class Preferences {
public:
    explicit Preferences(std::string path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The stored value, or `fallback` when the key is absent or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;
    /// Writes take effect in memory at once; Save() makes them durable.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// Writes every changed key in one transaction. False (and logged) if the disk refused;
    /// the changes stay pending for the next Save().
    bool Save();
    size_t PendingCount() const { return dirty_.size(); }
    const std::string& path() const { return path_; }
    /// Where the last unreadable file was moved, if any (empty when none was).
    const std::string& movedAsidePath() const { return movedAside_; }
    /// True when the file at path() could not be used and was left as it was.
    bool refused() const { return !refusal_.empty(); }
    /// One line for the player saying why the store was refused (empty when it was not).
    const std::string& refusal() const { return refusal_; }
    /// True when no change is waiting for the disk (always true for an in-memory store; false
    /// after changes to a refused store, which never writes).
    bool Saved() const { return path_.empty() || dirty_.empty(); }

    /// The store that the PlayerPrefs facade uses (set by the app or a test harness).
    static Preferences& Current();
    static void SetCurrent(Preferences* prefs);

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, NotOurs, Failed };
    OpenResult Open();
    OpenResult Load();
    /// Takes the store's lock; empty on success, else why not.
    std::string Lock();
    void Refuse(const std::string& why);
    void LoadReadOnly();
    void MoveAside();
    void Close();
    void Put(std::string_view key, Value value);

    std::string path_;
    std::string movedAside_;
    std::string refusal_;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;
};

/// The game's static face of the preference store.
struct PlayerPrefs {
    static int GetInt(std::string_view key, int fallback = 0) {
        return Preferences::Current().GetInt(key, fallback);
    }
    static float GetFloat(std::string_view key, float fallback = 0) {
        return Preferences::Current().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = "") {
        return Preferences::Current().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Preferences::Current().HasKey(key); }
    static void SetInt(std::string_view key, int v) { Preferences::Current().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Preferences::Current().SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) {
        Preferences::Current().SetString(key, v);
    }
    static bool Save() { return Preferences::Current().Save(); }
};

/// No per-user folder can be found (neither XDG_DATA_HOME nor HOME nor a home in the user
/// database): the message says what to set.
class NoUserDataFolder : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The per-user folder for `application`'s saved data ($XDG_DATA_HOME/<application> or
/// ~/.local/share/<application>, the home taken from HOME or else the user database), created
/// if missing. `application` is a plain folder name. Throws NoUserDataFolder when there is no
/// home: a shared folder would let other users read or plant the player's data.
std::string UserDataFolder(std::string_view application);

}  // namespace eng
