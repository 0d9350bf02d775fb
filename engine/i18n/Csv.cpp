/*
 * Turns CSV text into rows of fields in one forward pass, counting lines as it goes. The first
 * character of a field decides whether it is read as quoted or plain; a comma keeps the row open,
 * and a line end or the end of the text closes it. Malformed quotes only add to the problems list,
 * so a caller still gets rows and has to look at that list itself.
 */
#include "engine/i18n/Csv.h"

namespace engine {

CsvDocument ParseCsv(std::string_view text) {
    CsvDocument doc;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t i = 0;
    int line = 1;
    const size_t n = text.size();
    auto atLineEnd = [&](size_t k) { return k < n && (text[k] == '\n' || text[k] == '\r'); };
    // "\r\n", "\n" and a lone "\r" each count as one line end.
    auto skipLineEnd = [&](size_t& k) {
        if (k < n && text[k] == '\r') ++k;
        if (k < n && text[k] == '\n') ++k;
        ++line;
    };
    while (i < n) {
        if (atLineEnd(i)) {  // an empty line
            skipLineEnd(i);
            continue;
        }
        std::vector<std::string> row;
        // Kept apart because a quoted line break advances the counter while the row is still being
        // read.
        const int rowLine = line;
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                const int quoteLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = text[i];
                    if (c == '"') {
                        // Inside quotes, a""b gives a"b.
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (c == '\r') {  // line breaks inside a field become "\n"
                        if (i + 1 < n && text[i + 1] == '\n') ++i;
                        c = '\n';
                    }
                    if (c == '\n') ++line;
                    field += c;
                    ++i;
                }
                if (!closed)
                    doc.problems.push_back("line " + std::to_string(quoteLine) + ": a quoted field is not closed");
                // Stray text joins the field: "ab"cd gives abcd.
                if (i < n && text[i] != ',' && !atLineEnd(i)) {
                    doc.problems.push_back("line " + std::to_string(line) + ": text after a closing quote");
                    while (i < n && text[i] != ',' && !atLineEnd(i)) field += text[i++];
                }
            } else {
                while (i < n && text[i] != ',' && !atLineEnd(i)) field += text[i++];
            }
            row.push_back(std::move(field));
            // A comma promises another field even at the end of the text, so "a," gives two, the
            // second empty.
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        if (atLineEnd(i)) skipLineEnd(i);
        doc.rows.push_back(std::move(row));
        doc.lines.push_back(rowLine);
    }
    return doc;
}

}  // namespace engine
