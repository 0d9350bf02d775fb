#pragma once
// The key-value preference store: 64-bit integers, doubles and texts under text keys, kept in memory and
// written to one JSON file on Save. The file is replaced atomically (temp file, fsync, rename, folder fsync),
// so a crash mid-save leaves the last or the previous complete save. Each save first renames the file it
// replaces to "<file>.bak", the last good save. A file that cannot be read is moved aside with a timestamp
// and play goes on from that backup, or from defaults when there is none.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/Application.h"

namespace engine {

class PrefsStore : public Service {
public:
    using Value = std::variant<int64_t, double, std::string>;

    // The application's store: "prefs.json" in Resources::persistentDataPath().
    PrefsStore();
    // A store on an explicit file (tests, tools); loads it now.
    explicit PrefsStore(std::string filePath);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kBackupSuffix = ".bak";

    // A getter gives the default when the key is absent or holds another kind of value.
    int64_t GetInt(const std::string& key, int64_t def = 0) const;
    double GetFloat(const std::string& key, double def = 0.0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int64_t value);
    void SetFloat(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // sorted
    std::optional<Value> Get(const std::string& key) const;

    // Writes everything to disk; false (and one log line) when the file could not be written, in which
    // case the previous file is untouched and the values stay in memory.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& filePath() const { return path_; }
    std::string backupPath() const;
    // Where the last unreadable file was moved or copied to (empty when none).
    const std::string& setAsidePath() const { return setAside_; }

    // Re-reads the file, dropping unsaved changes.
    void Reload();

    // The JSON text of a set of values, and back (used by Save and the loader; exposed for tests).
    static std::string Encode(const std::map<std::string, Value>& values);
    // False when the text is not a preference file at all; `skipped` counts entries that were unreadable.
    static bool Decode(const std::string& text, std::map<std::string, Value>& out, int& skipped,
                       std::string& error);

private:
    void Load();
    std::string SetAside(bool move, const std::string& why, const std::string& outcome = "");

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    std::string setAside_;
    int quitToken_ = 0;
};

// The application's store, in the engine's usual static spelling.
class PlayerPrefs {
public:
    static PrefsStore& Store() { return Application::GetService<PrefsStore>(); }
    static int64_t GetInt(const std::string& key, int64_t def = 0) { return Store().GetInt(key, def); }
    static double GetFloat(const std::string& key, double def = 0.0) { return Store().GetFloat(key, def); }
    static std::string GetString(const std::string& key, const std::string& def = "") {
        return Store().GetString(key, def);
    }
    static void SetInt(const std::string& key, int64_t v) { Store().SetInt(key, v); }
    static void SetFloat(const std::string& key, double v) { Store().SetFloat(key, v); }
    static void SetString(const std::string& key, const std::string& v) { Store().SetString(key, v); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
