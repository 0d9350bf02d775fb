#pragma once
// Comma-separated values as the term tables use them: UTF-8 (a leading byte-order mark is skipped),
// fields separated by commas, quoted fields may hold commas, line breaks and doubled quotes ("").
// Line breaks inside fields are kept as "\n". Empty lines are skipped.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvDocument {
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;             // the line each row starts on (1-based)
    std::vector<std::string> problems;  // "line 12: ..." for malformed parts (parsing goes on)
};

CsvDocument ParseCsv(std::string_view text);

}  // namespace engine
