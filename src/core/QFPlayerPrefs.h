#pragma once
// The one preference store of the game, over the engine's key-value preferences: typed values, booleans as
// 1/0, dates as UTC text, arrays as joined text, three save stamps written on every Save, and listeners for
// keys changed from outside. Setters change memory only; Save writes everything to disk.
//
// Dates are stored as ISO 8601 UTC text ("2026-12-26T04:25:31Z"), the same on every device whatever its
// region settings, and read back as local time.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/core/DateTime.h"
#include "src/core/Version.h"

namespace Quillforge {

class QFPlayerPrefs {
public:
    static inline const nookery::Version QF_CODE_VERSION{1, 8};
    static constexpr const char* kLastSavedVersionKey = "QF_LastSavedVersion";
    static constexpr const char* kCodeVersionKey = "QF_ShardCodeVersion";
    static constexpr const char* kLastSaveDateKey = "QF_LastSaveDate";

    // Start-up hook: reads the stamps once (later calls do nothing).
    static void Init();
    static bool configured();
    static void Save();
    static void ClearPrefs();  // everything goes; the stamps are written again

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static int GetInt(const std::string& key, int defValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool GetBool(const std::string& key, bool defValue = false);
    static void SetBool(const std::string& key, bool value);
    static nookery::DateTime GetDate(const std::string& key, nookery::DateTime defValue);
    static void SetDate(const std::string& key, nookery::DateTime value);
    static std::vector<std::string> GetStringArray(const std::string& key, const std::string& separator = ",");
    static void SetStringArray(const std::string& key, const std::vector<std::string>& values,
                               const std::string& separator = ",");
    // nullopt when the key is absent or a piece is not a whole number (with a log line).
    static std::optional<std::vector<int>> GetIntArray(const std::string& key, const std::string& separator = ",");
    static void SetIntArray(const std::string& key, const std::vector<int>& values, const std::string& separator = ",");

    using KeyChangeListener = std::function<void(const std::vector<std::string>&)>;
    static int AddKeyChangeListener(KeyChangeListener listener);  // a token for removal
    static void RemoveKeyChangeListener(int token);
    // For a source of outside changes; null means no list.
    static void OnKeysChanged(const std::vector<std::string>* changedKeys);

    static nookery::Version LastSavedQFVersion();
    static void SetLastSavedQFVersion(nookery::Version v);
    static nookery::Version LastSavedVersion();
    static void SetLastSavedVersion(nookery::Version v);
    static nookery::DateTime LastSavedDate();
    static void SetLastSavedDate(nookery::DateTime d);
};

}  // namespace Quillforge
