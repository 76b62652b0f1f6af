#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace eng {

/// Typed key-value preferences held in memory and written to an SQLite file by Save(). A crash
/// at any moment leaves the last saved state readable; a file that cannot be read is moved aside
/// (logged) and the store starts from defaults. An empty path keeps everything in memory.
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

    /// The store that the PlayerPrefs facade uses (set by the app or a test harness).
    static Preferences& Current();
    static void SetCurrent(Preferences* prefs);

private:
    using Value = std::variant<int, float, std::string>;
    bool Open();
    bool Load();
    void MoveAside();
    void Close();
    void Put(std::string_view key, Value value);

    std::string path_;
    std::string movedAside_;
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

/// The per-user folder for `application`'s saved data ($XDG_DATA_HOME/<application> or
/// ~/.local/share/<application>), created if missing. `application` is a plain folder name.
std::string UserDataFolder(std::string_view application);

}  // namespace eng
