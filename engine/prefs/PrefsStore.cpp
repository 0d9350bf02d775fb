/*
 * Holds preferences in a sorted map and moves them between memory and a JSON file. Construction
 * loads the file at once; setters change only the map and raise dirty_, and nothing reaches the
 * disk until Save runs, by a call or, for the application's store, at quit. Encode and Decode
 * translate the map to text and back, keeping each value's kind. Load tries the main file, then
 * the backup, and SetAside keeps a damaged file under another name. Save and Load depend on each
 * other: the order of renames in Save decides which files Load can find after a crash.
 */
#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kFormat = "nookery-prefs";
// Encode writes this number, while Decode recognises a file by kFormat and the values list.
constexpr int kVersion = 1;

// Strict check, needed because the JSON library throws when it has to write a text that is not
// UTF-8. An empty text is valid.
bool ValidUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length of the sequence; 0 marks a byte that
        // cannot start one, such as a stray continuation byte. A sequence cut off by the end of
        // the text is refused as well.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return false;
            // Each continuation byte adds six bits. For C3 A9 the first byte leaves 3, and 3 * 64
            // + 0x29 gives 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses characters written with more bytes than they need (C0 80 decodes to 0, which
        // fits in one byte), values past the Unicode range, and the surrogate halves, which UTF-8
        // does not allow.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::string ToHex(const std::string& s) {
    static const char* d = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    // The unsigned type matters: a plain char may be negative from 0x80 up, and the shift would
    // then index before the digit table.
    for (unsigned char c : s) {
        out.push_back(d[c >> 4]);
        out.push_back(d[c & 15]);
    }
    return out;
}

std::optional<std::string> FromHex(const std::string& h) {
    // Two digits make one byte, so an odd length means damage and nothing is returned. An empty
    // text gives an empty result, which differs from a failure.
    if (h.size() % 2) return std::nullopt;
    auto v = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < h.size(); i += 2) {
        int a = v(h[i]), b = v(h[i + 1]);
        if (a < 0 || b < 0) return std::nullopt;
        // "4a" gives 4 * 16 + 10 = 74. Both digit cases are read, though ToHex writes lower case.
        out.push_back(static_cast<char>(a * 16 + b));
    }
    return out;
}

// Texts that are not UTF-8 go into the file as hex, so every byte comes back.
void PutText(nlohmann::json& e, const char* plain, const char* hex, const std::string& s) {
    if (ValidUtf8(s))
        e[plain] = s;
    else
        e[hex] = ToHex(s);
}

std::optional<std::string> GetText(const nlohmann::json& e, const char* plain, const char* hex) {
    // The plain form wins when both are there. Damaged hex gives nullopt, so Decode counts the
    // entry as skipped instead of storing half a text.
    if (auto it = e.find(plain); it != e.end() && it->is_string()) return it->get<std::string>();
    if (auto it = e.find(hex); it != e.end() && it->is_string()) return FromHex(it->get<std::string>());
    return std::nullopt;
}

bool WriteAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        // write may take only part of the data, so the loop goes on from the offset reached. A
        // call interrupted by a signal is repeated; other errors end it with errno left for the
        // caller to report.
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<size_t>(n);
    }
    return true;
}

// Local time down to the second, zero-padded. Two names made within one second are equal, which
// SetAside has to resolve.
std::string Timestamp() {
    CivilTime c = Clock::ToLocal(Clock::Now());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

}  // namespace

// The delegated constructor has already loaded the file when the quit handler is added. A store on
// an explicit path gets no handler, so its owner must call Save.
PrefsStore::PrefsStore() : PrefsStore((fs::path(Resources::persistentDataPath()) / kFileName).string()) {
    // The application's store also writes unsaved changes when the game quits normally.
    quitToken_ = Application::quitting.Add([this] {
        if (dirty_) Save();
    });
}

PrefsStore::PrefsStore(std::string filePath) : path_(std::move(filePath)) { Load(); }

PrefsStore::~PrefsStore() {
    // The handler captures this, so it must be gone before the store is. Destruction itself does
    // not save; changes still pending are lost.
    if (quitToken_) Application::quitting.Remove(quitToken_);
}

int64_t PrefsStore::GetInt(const std::string& key, int64_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // No conversion between kinds: after SetFloat of 1.0, GetInt on that key gives the default,
    // not 1.
    if (auto* v = std::get_if<int64_t>(&it->second)) return *v;
    return def;
}

double PrefsStore::GetFloat(const std::string& key, double def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<double>(&it->second)) return *v;
    return def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

void PrefsStore::SetInt(const std::string& key, int64_t value) {
    // Assigning replaces the old value along with its kind, so a key holds one value at a time.
    // The store becomes dirty even if the value is the same.
    values_[key] = value;
    dirty_ = true;
}
void PrefsStore::SetFloat(const std::string& key, double value) {
    values_[key] = value;
    dirty_ = true;
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}
bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }
void PrefsStore::DeleteKey(const std::string& key) {
    // Removing an absent key changes nothing and causes no save at quit.
    if (values_.erase(key)) dirty_ = true;
}
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

std::optional<PrefsStore::Value> PrefsStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string PrefsStore::Encode(const std::map<std::string, Value>& values) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& [k, v] : values) {
        nlohmann::json e = nlohmann::json::object();
        PutText(e, "key", "keyHex", k);
        if (auto* i = std::get_if<int64_t>(&v)) {
            // The member name records the kind, so a double of 2 comes back as a double and not as
            // an integer.
            e["int"] = *i;
        } else if (auto* d = std::get_if<double>(&v)) {
            // JSON has no infinities or NaN; those are written as texts.
            if (std::isnan(*d))
                e["float"] = "nan";
            else if (std::isinf(*d))
                e["float"] = *d > 0 ? "inf" : "-inf";
            else
                e["float"] = *d;  // shortest text that reads back to the same double
        } else {
            PutText(e, "text", "textHex", std::get<std::string>(v));
        }
        list.push_back(std::move(e));
    }
    nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(list)}};
    return doc.dump(1) + "\n";
}

// Adds the entries to out without clearing it, so callers pass an empty map. A false result comes
// before the first entry is read and leaves out as it was. When a key occurs twice, the later
// entry wins.
bool PrefsStore::Decode(const std::string& text, std::map<std::string, Value>& out, int& skipped,
                        std::string& error) {
    skipped = 0;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!doc.is_object() || doc.value("format", "") != kFormat || !doc.contains("values") ||
        !doc["values"].is_array()) {
        error = "not a preference file";
        return false;
    }
    for (auto& e : doc["values"]) {
        // This test has to come first, since looking up a member is only meaningful on an object.
        // One bad entry costs only itself; the rest are still read.
        if (!e.is_object()) {
            ++skipped;
            continue;
        }
        auto key = GetText(e, "key", "keyHex");
        if (!key) {
            ++skipped;
            continue;
        }
        // The kinds are tried in turn, and a member of the wrong type falls through. An entry with
        // "int": 1.5 and nothing else matches none of them and is skipped.
        if (auto it = e.find("int"); it != e.end() && (it->is_number_integer())) {
            out[*key] = it->get<int64_t>();
        } else if (auto f = e.find("float"); f != e.end() && (f->is_number() || f->is_string())) {
            if (f->is_number()) {
                out[*key] = f->get<double>();
            } else {
                std::string s = f->get<std::string>();
                if (s == "nan")
                    out[*key] = std::nan("");
                else if (s == "inf")
                    out[*key] = HUGE_VAL;
                else if (s == "-inf")
                    out[*key] = -HUGE_VAL;
                else
                    ++skipped;
            }
        } else if (auto t = GetText(e, "text", "textHex")) {
            out[*key] = *t;
        } else {
            ++skipped;
        }
    }
    return true;
}

// Keeps a damaged file for later inspection and gives its new path, or an empty text if that
// failed. Moving clears the main name; copying leaves the file in use.
std::string PrefsStore::SetAside(bool move, const std::string& why, const std::string& outcome) {
    std::string base = path_ + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    // Looks for a free name so that an earlier kept file is not overwritten: first the plain base,
    // then base-1, base-2 and so on.
    for (int i = 1; fs::exists(target, ec); ++i) target = base + "-" + std::to_string(i);
    if (move)
        fs::rename(path_, target, ec);
    else
        fs::copy_file(path_, target, ec);
    if (ec) {
        Log::Error("Preferences " + path_ + ": " + why + "; could not keep it aside (" + ec.message() + ")");
        return {};
    }
    Log::Error("Preferences " + path_ + ": " + why + "; the file was kept as " + target + " and " +
               (!outcome.empty() ? outcome : move ? "play goes on from defaults" : "the readable values were kept"));
    return target;
}

namespace {
// Load needs the cases apart: Missing is normal on a first start, while Unreadable and Invalid
// both lead to setting the file aside.
enum class ReadResult { Missing, Unreadable, Invalid, Read };
ReadResult ReadPrefsFile(const std::string& path, std::map<std::string, PrefsStore::Value>& out, int& skipped,
                         std::string& error) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return ReadResult::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file cannot be read";
        return ReadResult::Unreadable;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!PrefsStore::Decode(ss.str(), out, skipped, error)) return ReadResult::Invalid;
    return ReadResult::Read;
}
}  // namespace

std::string PrefsStore::backupPath() const { return path_ + kBackupSuffix; }

void PrefsStore::Load() {
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    // Temp files of saves that never finished are not saves; the real file is intact.
    fs::path dir = fs::path(path_).parent_path();
    // Save ends its temp names with the process number, which differs between runs, so leftovers
    // are matched by the part before it.
    std::string tmpPrefix = fs::path(path_).filename().string() + ".tmp";
    if (fs::is_directory(dir, ec))
        for (auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().filename().string().rfind(tmpPrefix, 0) == 0) fs::remove(entry.path(), ec);

    std::string error;
    int skipped = 0;
    std::map<std::string, Value> read;
    // Read into a local map, so values_ is filled only from a file that was accepted.
    ReadResult main = ReadPrefsFile(path_, read, skipped, error);
    if (main == ReadResult::Read) {
        values_ = std::move(read);
        // A copy is enough here because the readable values stay in use. It preserves the skipped
        // entries, which the next save would drop from the file.
        if (skipped > 0) setAside_ = SetAside(false, std::to_string(skipped) + " unreadable entries were skipped");
        return;
    }
    // The previous save, kept by the last successful save.
    std::map<std::string, Value> backup;
    int backupSkipped = 0;
    std::string backupError;
    bool haveBackup = ReadPrefsFile(backupPath(), backup, backupSkipped, backupError) == ReadResult::Read;
    if (main == ReadResult::Missing) {
        // Only a save cut short between its two renames leaves a backup without the file.
        if (haveBackup) {
            Log::Warning("Preferences " + path_ + ": missing; play goes on from the backup " + backupPath());
            values_ = std::move(backup);
            // Marks the recovered values as unsaved, so that the save at quit writes the main file
            // again.
            dirty_ = true;
        }
        return;
    }
    if (haveBackup) {
        values_ = std::move(backup);
        dirty_ = true;  // the next save writes the file again
    }
    // Moving the bad file away protects the backup: the next Save renames whatever is at path_
    // over it and would replace the last good save with the damaged one.
    setAside_ = SetAside(true, error, haveBackup ? "play goes on from the previous save " + backupPath() : "");
}

void PrefsStore::Reload() { Load(); }

bool PrefsStore::Save() {
    std::error_code ec;
    fs::path target(path_);
    fs::path dir = target.parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string data = Encode(values_);
    // The temp file lies in the same folder because a rename is atomic only within one file
    // system. The process number keeps two running programs from writing the same temp file.
    std::string tmp = path_ + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Preferences " + path_ + ": cannot write (" + std::strerror(errno) + "); not saved");
        return false;
    }
    // The mode given to open counts only for a new file, hence fchmod. fsync must finish before
    // the renames, or a crash could leave the final name on incomplete data.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, since close may overwrite errno; the first failure is the one reported.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // The file being replaced was the last good save: it becomes the backup, read when the file cannot be.
    if (ok && ::rename(path_.c_str(), backupPath().c_str()) != 0 && errno != ENOENT)
        Log::Warning("Preferences " + path_ + ": cannot keep a backup (" + std::strerror(errno) + ")");
    // Puts the new file in place. After the backup rename no file has the main name for a moment,
    // and a crash there is the case Load repairs from the backup.
    if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Preferences " + path_ + ": writing failed (" + std::strerror(err) +
                   "); the previous save is kept");
        return false;
    }
    // The rename reaches the disk only with the folder.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // Reached only after success, so a failed save stays dirty and is tried again at quit.
    dirty_ = false;
    return true;
}

}  // namespace engine
