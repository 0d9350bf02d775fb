/*
 * Reads and writes typed preferences on top of the engine's store: flags go in as 0 or 1, dates as
 * UTC text, arrays as joined text. Init runs before scene load and copies the stamps of the
 * previous save into the State service. Save writes new stamps to the store and flushes it but
 * leaves State alone, so the LastSaved getters still describe the earlier save until a setter
 * changes them. Key-change listeners also sit in State and are called through OnKeysChanged.
 */
#include "src/core/QFPlayerPrefs.h"

#include <climits>

#include "engine/app/Application.h"
#include "engine/app/StartupHooks.h"
#include "engine/object/Event.h"
#include "engine/prefs/PrefsStore.h"
#include "src/core/QFLog.h"

namespace Quillforge {
namespace {

struct State : engine::Service {
    bool configured = false;
    nookery::Version lastSavedQFVersion{0, 0, 0};
    nookery::Version lastSavedVersion{0, 0, 0};
    nookery::DateTime lastSavedDate;
    engine::Event<const std::vector<std::string>&> keyChangeListeners;
};
State& S() { return engine::Application::GetService<State>(); }
engine::PrefsStore& Store() { return engine::PlayerPrefs::Store(); }

std::vector<std::string> Split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    // An empty separator matches without moving forward, so the loop would never end. With "," the
    // text "a,,b" gives "a", "" and "b"; empty text gives one empty piece.
    if (sep.empty()) return {text};
    size_t from = 0;
    for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

nookery::Version ReadVersion(const char* key) {
    std::string text = Store().GetString(key, "");
    // No stored text quietly gives 0.0.0; text that does not parse gives the same but is logged.
    if (text.empty()) return {0, 0, 0};
    if (auto v = nookery::Version::Parse(text)) return *v;
    QFLog::LogError(std::string("Stored version under ") + key + " is not a version: \"" + text + "\"");
    return {0, 0, 0};
}

}  // namespace

ENGINE_STARTUP_HOOK("QFPlayerPrefs.Init", engine::StartupPhase::BeforeSceneLoad, {}, [] { QFPlayerPrefs::Init(); })

void QFPlayerPrefs::Init() {
    State& s = S();
    // A later call must not reread: after a Save the store holds the new stamps, and the previous
    // ones would be lost.
    if (s.configured) return;
    s.configured = true;
    s.lastSavedDate = GetDate(kLastSaveDateKey, nookery::DateTime::MinValue());
    s.lastSavedVersion = ReadVersion(kLastSavedVersionKey);
    s.lastSavedQFVersion = ReadVersion(kCodeVersionKey);
    QFLog::Log("QFPlayerPrefs initialized", "green");
}

bool QFPlayerPrefs::configured() { return S().configured; }

void QFPlayerPrefs::Save() {
    SetString(kLastSavedVersionKey, engine::Application::version());
    SetString(kCodeVersionKey, QF_CODE_VERSION.ToString());
    SetDate(kLastSaveDateKey, nookery::DateTime::UtcNow());
    Store().Save();
}

void QFPlayerPrefs::ClearPrefs() {
    Store().DeleteAll();
    // Save puts the three stamps straight back, so the store is not empty afterwards.
    Save();
}

bool QFPlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void QFPlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }

int QFPlayerPrefs::GetInt(const std::string& key, int defValue) {
    int64_t v = Store().GetInt(key, defValue);
    // The store's value can be wider than int: 3000000000 comes back as INT_MAX rather than
    // wrapping.
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}
void QFPlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float QFPlayerPrefs::GetFloat(const std::string& key, float defValue) {
    return static_cast<float>(Store().GetFloat(key, defValue));
}
void QFPlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string QFPlayerPrefs::GetString(const std::string& key, const std::string& defValue) {
    return Store().GetString(key, defValue);
}
void QFPlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

bool QFPlayerPrefs::GetBool(const std::string& key, bool defValue) { return GetInt(key, defValue ? 1 : 0) != 0; }
void QFPlayerPrefs::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

nookery::DateTime QFPlayerPrefs::GetDate(const std::string& key, nookery::DateTime defValue) {
    std::string text = GetString(key, "");
    if (text.empty()) return defValue;
    // SetDate stores UTC, so the text means the same moment in whatever time zone it is read:
    // 10:00 at UTC+2 is stored as 08:00. The default is returned as given, without conversion.
    if (auto d = nookery::DateTime::ParseIsoUtc(text)) return d->ToLocalTime();
    return defValue;
}

void QFPlayerPrefs::SetDate(const std::string& key, nookery::DateTime value) {
    SetString(key, value.ToUniversalTime().ToIsoUtc());
}

std::vector<std::string> QFPlayerPrefs::GetStringArray(const std::string& key, const std::string& separator) {
    // A missing key and a stored empty array both read as one empty string, not as an empty
    // vector.
    return Split(GetString(key, ""), separator);
}

void QFPlayerPrefs::SetStringArray(const std::string& key, const std::vector<std::string>& values,
                                   const std::string& separator) {
    std::string joined;
    bool warned = false;
    for (size_t i = 0; i < values.size(); ++i) {
        // The warning comes once per call and does not stop the write: "a,b" and "c" joined with
        // "," read back as three values.
        if (!warned && !separator.empty() && values[i].find(separator) != std::string::npos) {
            QFLog::LogError(key + ": Values contain separator '" + separator + "' and may not Get() correctly!");
            warned = true;
        }
        if (i) joined += separator;
        joined += values[i];
    }
    SetString(key, joined);
}

std::optional<std::vector<int>> QFPlayerPrefs::GetIntArray(const std::string& key, const std::string& separator) {
    if (!HasKey(key)) return std::nullopt;
    std::string text = GetString(key, "");
    std::vector<int> out;
    if (text.empty()) return out;  // an empty array was stored
    for (auto& piece : Split(text, separator)) {
        try {
            size_t used = 0;
            long long v = std::stoll(piece, &used);
            // stoll stops at the first bad character, so "12x" uses 2 of 3 and is refused, as are
            // numbers beyond int. One bad piece drops the whole array, including numbers already
            // read.
            if (used != piece.size() || v < INT_MIN || v > INT_MAX) throw std::invalid_argument(piece);
            out.push_back(static_cast<int>(v));
        } catch (const std::exception&) {
            QFLog::LogError(key + ": \"" + piece + "\" is not a whole number; the array is not read");
            return std::nullopt;
        }
    }
    return out;
}

// The separator must not be empty or look like part of a number: without one, {1, 2} is stored as
// "12" and reads back as twelve.
void QFPlayerPrefs::SetIntArray(const std::string& key, const std::vector<int>& values, const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) joined += separator;
        joined += std::to_string(values[i]);
    }
    SetString(key, joined);
}

int QFPlayerPrefs::AddKeyChangeListener(KeyChangeListener listener) {
    return S().keyChangeListeners.Add(std::move(listener));
}
void QFPlayerPrefs::RemoveKeyChangeListener(int token) { S().keyChangeListeners.Remove(token); }

// The setters above do not call this. On a null list the listeners are not told.
void QFPlayerPrefs::OnKeysChanged(const std::vector<std::string>* changedKeys) {
    if (!changedKeys) {
        QFLog::LogError("ValueChangedListener, null");
        return;
    }
    QFLog::Log("ValueChangedListener: " + std::to_string(changedKeys->size()) + " changes");
    std::vector<std::string> keys(changedKeys->begin(), changedKeys->end());
    S().keyChangeListeners.Invoke(keys);
}

nookery::Version QFPlayerPrefs::LastSavedQFVersion() { return S().lastSavedQFVersion; }
// Changes the remembered value only; Save stamps the store from QF_CODE_VERSION, not from this.
void QFPlayerPrefs::SetLastSavedQFVersion(nookery::Version v) { S().lastSavedQFVersion = v; }
nookery::Version QFPlayerPrefs::LastSavedVersion() { return S().lastSavedVersion; }
void QFPlayerPrefs::SetLastSavedVersion(nookery::Version v) { S().lastSavedVersion = v; }
nookery::DateTime QFPlayerPrefs::LastSavedDate() { return S().lastSavedDate; }
void QFPlayerPrefs::SetLastSavedDate(nookery::DateTime d) { S().lastSavedDate = d; }

}  // namespace Quillforge
