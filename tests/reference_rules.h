// The tool's reading and lookup rules stated a second time, as plainly as
// possible and apart from the production code, for the differential test and
// the fuzz targets to compare against. Slow and allocating on purpose: it
// only has to be obviously right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reference {

// DOS text mode over a whole file at once: each CR LF pair becomes LF, the
// first Ctrl-Z ends the data.
inline std::string text_mode(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size() && raw[i] != '\x1a'; ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            continue;
        }
        text += raw[i];
    }
    return text;
}

// What the lookups search: the first 10,000 raw bytes (and the 10,001st when
// it completes a CR LF pair that the window cut), in text mode, at most 9,999
// characters, up to the first NUL.
inline std::string drawing_text(std::string_view raw) {
    std::size_t window = 10000;
    if (raw.size() > window && raw[window - 1] == '\r' && raw[window] == '\n') {
        ++window;
    }
    std::string text = text_mode(raw.substr(0, std::min(window, raw.size())));
    if (text.size() >= 10000) {
        text.resize(9999);
    }
    return text.substr(0, text.find('\0'));
}

enum class outcome { found, absent, missing_entry };

struct lookup {
    outcome result;
    std::string value;
};

inline std::string trim(std::string line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.erase(0, 1);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

// The variable's entry: from the line after the one holding the first
// occurrence of its name, (code, value) pairs up to a code of 9 or 0.
inline lookup find(std::string_view text, std::string_view name, std::string_view code) {
    std::vector<std::string> lines;  // only lines that have their LF
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        lines.emplace_back(text.substr(start, end - start));
    }
    const std::string_view line = text.substr(start);
    std::size_t name_line = 0;
    while (name_line < lines.size() && lines[name_line].find(name) == std::string::npos) {
        ++name_line;
    }
    if (name_line == lines.size()) {
        // Absent, unless the name stands in the last, unended line.
        return {
            line.find(name) == std::string_view::npos ? outcome::absent : outcome::missing_entry,
            ""};
    }
    for (std::size_t i = name_line + 1; i < lines.size(); i += 2) {
        const std::string this_code = trim(lines[i]);
        if (this_code == "9" || this_code == "0" || i + 1 == lines.size()) {
            break;
        }
        if (this_code == code) {
            if (lines[i + 1].size() > 79) {
                break;
            }
            return {outcome::found, lines[i + 1]};
        }
    }
    return {outcome::missing_entry, ""};
}

// The first line of a list file as the drawing's name, or "" when refused.
inline std::string list_name(std::string_view list_text) {
    const std::string line(list_text.substr(0, list_text.find('\n')));
    const bool had_line_end = list_text.find('\n') != std::string_view::npos;
    if ((!had_line_end && list_text.empty()) || line.size() > 71 ||
        line.find('\0') != std::string::npos) {
        return "";
    }
    return line + ".DXF";
}

}  // namespace reference
