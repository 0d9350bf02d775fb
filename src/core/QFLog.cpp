/*
 * Turns a log call into one tagged line, keeps it in a history and passes it to the engine's log.
 * Log, LogInfo and LogError differ only in the level they hand to Write, which takes the tag from
 * CallerTag, lays out the text with Compose and, outside the editor, appends StackText. CallerTag
 * and StackText both reduce a function signature to class and method through ClassAndMethod.
 */
#include "src/core/QFLog.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/app/Application.h"

namespace Quillforge {
namespace {

// A namespace absent from this list is taken for a class, so its free functions are tagged with
// its name instead of their file's.
bool IsNamespace(const std::string& s) {
    return s == "nookery" || s == "Quillforge" || s == "engine" || s == "std" || s == "testing" ||
           s == "(anonymous namespace)" || s == "{anonymous}";
}

// Splits "a::b<c::d>::e" at top-level "::".
std::vector<std::string> SplitScopes(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    // Depth counts open brackets, so the colons inside b<c::d> do not split: the example gives
    // "a", "b<c::d>" and "e".
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            out.push_back(cur);
            cur.clear();
            ++i;
            continue;
        }
        cur.push_back(c);
    }
    out.push_back(cur);
    return out;
}

// "void nookery::Foo<int>::Bar(int) const" -> {"Foo", "Bar"}; the class is empty for free functions.
std::pair<std::string, std::string> ClassAndMethod(std::string signature) {
    // This must come first: the bracket in "(anonymous namespace)" would end the name in the scan
    // below, and its space would move the start.
    for (size_t p; (p = signature.find("(anonymous namespace)")) != std::string::npos;)
        signature.replace(p, 21, "{anonymous}");
    // The qualified name ends at the first '(' outside template brackets and starts after the return type.
    int depth = 0;
    size_t start = 0, end = signature.size();
    for (size_t i = 0; i < signature.size(); ++i) {
        char c = signature[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth != 0) continue;
        if (c == ' ') start = i + 1;
        if (c == '(') {
            end = i;
            break;
        }
    }
    if (start > end) start = 0;
    auto scopes = SplitScopes(signature.substr(start, end - start));
    auto strip = [](std::string s) {
        if (auto lt = s.find('<'); lt != std::string::npos && lt > 0) s = s.substr(0, lt);
        return s;
    };
    std::string method = strip(scopes.back());
    std::string cls;
    if (scopes.size() >= 2 && !IsNamespace(scopes[scopes.size() - 2])) cls = strip(scopes[scopes.size() - 2]);
    return {cls, method};
}

}  // namespace

std::vector<std::string>& QFLog::logs() {
    static std::vector<std::string> l;
    return l;
}

std::string QFLog::CallerTag(const std::source_location& caller) {
    std::string fn = caller.function_name() ? caller.function_name() : "";
    auto [cls, method] = ClassAndMethod(fn);
    // Without a class the file's stem stands in: src/core/QFLog.cpp gives "[QFLog]".
    if (cls.empty() && caller.file_name() && *caller.file_name())
        cls = std::filesystem::path(caller.file_name()).stem().string();
    if (cls.empty()) cls = "NoClass";
    return "[" + cls + "]";
}

std::string QFLog::Compose(const std::string& tag, const std::string& message, const std::string& color, bool editor) {
    std::string m = message;
    if (editor && !color.empty()) m = " <color=" + color + ">" + message + "</color> ";
    return fmt::format("{0} {1}", tag, m);
}

std::string QFLog::StackText(int skipFrames) {
    void* frames[64];
    int n = backtrace(frames, 64);
    std::string out;
    // Frame 0 is this function, so Write's 3 drops StackText, Write and the public log method. At
    // most 64 frames are captured.
    for (int i = skipFrames; i < n; ++i) {
        Dl_info info{};
        std::string cls, method = "??", file;
        if (dladdr(frames[i], &info) && info.dli_sname) {
            int status = 0;
            char* d = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            std::string sig = status == 0 && d ? d : info.dli_sname;
            std::free(d);
            std::tie(cls, method) = ClassAndMethod(sig);
        }
        if (info.dli_fname) file = std::filesystem::path(info.dli_fname).filename().string();
        out += fmt::format("-   [{0}] {1}() ({2}) Ln:{3} \n", cls, method, file, 0);
    }
    return out;
}

void QFLog::Write(engine::LogLevel level, const std::string& message, const std::string& color,
                  const std::source_location& caller) {
    bool editor = engine::Application::isEditor();
    std::string line = Compose(CallerTag(caller), message, color, editor);
    // The history gets the line before the stack is added, even when the check below keeps it from
    // the engine log.
    logs().push_back(line);
    if (!editor) line += "\n" + StackText(3);  // from the caller of Log, LogInfo or LogError
#ifdef NDEBUG
    constexpr bool debugBuild = false;
#else
    constexpr bool debugBuild = true;
#endif
    if (enableOnRelease || editor || debugBuild) engine::Log::Write(level, line);
}

// The caller was captured at the call site by the default argument and must be handed on; taking
// current() here would tag every line "[QFLog]".
void QFLog::Log(const std::string& message, const std::string& color, std::source_location caller) {
    Write(engine::LogLevel::Info, message, color, caller);
}
void QFLog::LogInfo(const std::string& message, const std::string& color, std::source_location caller) {
    Write(engine::LogLevel::Warning, message, color, caller);
}
void QFLog::LogError(const std::string& message, const std::string& color, std::source_location caller) {
    Write(engine::LogLevel::Error, message, color, caller);
}

}  // namespace Quillforge
