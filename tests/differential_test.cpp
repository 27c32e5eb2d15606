// The production reading and lookups against the plain restatement in
// reference_rules.h, on generated drawings: text headers with values that end
// in 20 or 40, missing pairs, comments and longer names that mention the
// variables, stray CRs, Ctrl-Z and NUL bytes, cuts around the 10,000-byte
// window; binary headers in both code widths, with tags of every type.
#include "against_reference.h"
#include "binary_drawing.h"
#include "drawing.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

struct generator {
    std::mt19937 random;
    int next_code = 0;  // the last of the codes taken in turn

    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    }
    template <typename T>
    const T& pick(const std::vector<T>& choices) {
        return choices[below(choices.size())];
    }

    std::string line_end() {
        static const std::vector<std::string> ends = {"\n", "\n", "\r\n", "\r\n", "\r", "\r\r\n"};
        return pick(ends);
    }

    // Joins parts in the order written: the elements of a braced list are
    // evaluated in order, the operands of + in an order compilers choose.
    static std::string join(std::initializer_list<std::string> parts) {
        std::string joined;
        for (const std::string& part : parts) {
            joined += part;
        }
        return joined;
    }

    std::string code(const std::string& number) {
        static const std::vector<std::string> padding = {"", " ", "  ", "\t"};
        return join({pick(padding), number, below(8) == 0 ? " " : ""});
    }

    std::string name() {
        static const std::vector<std::string> names = {
            "$DIMSCALE", "$DIMSCALE", "$DIMSCALE", "$INSBASE",  "$INSBASE",    "$INSBASE",
            "$INSBASEX", "$LTSCALE",  "$dimscale", " $INSBASE", "$DIMSCALE\t", "$DIMSCALE 1"};
        return pick(names);
    }

    std::string text_drawing() {
        static const std::vector<std::string> codes = {"10", "10",  "20",  "20", "30", "40", "40",
                                                       "40", "140", "120", "70", "9",  "0"};
        static const std::vector<std::string> values = {"0.0",
                                                        "120",
                                                        "0.20",
                                                        "20",
                                                        "40",
                                                        " 40",
                                                        "1e-20",
                                                        "",
                                                        " -3.5 ",
                                                        "48.0",
                                                        "$DIMSCALE",
                                                        "$INSBASE",
                                                        std::string(79, '7'),
                                                        std::string(80, '8')};
        static const std::vector<std::string> starts = {"", "", "", "999", "PLAN", "  0"};
        // Notepad's mark goes directly before whatever pair comes first,
        // or alone on a line of its own.
        static const std::vector<std::string> marks = {"", "", "\xEF\xBB\xBF", "\xEF\xBB\xBF\n"};
        std::string header = pick(marks);
        const std::string& start = pick(starts);
        if (!start.empty()) {
            header += start + line_end();
        }
        if (below(3) == 0) {
            // A header variable first, as some writers begin.
            header += join({code("9"), line_end(), name(), line_end()});
        }
        header += join({code("0"), line_end(), "SECTION", line_end(), code("2"), line_end(),
                        "HEADER", line_end()});
        for (std::size_t entry = 1 + below(6); entry > 0; --entry) {
            header += join({code(below(6) == 0 ? "999" : "9"), line_end(), name(), line_end()});
            for (std::size_t pair = 1 + below(4); pair > 0; --pair) {
                header += join({code(pick(codes)), line_end(), pick(values), line_end()});
            }
        }
        header += join({code("0"), line_end(), "ENDSEC", line_end()});

        for (std::size_t mutation = below(4) / 2; mutation > 0; --mutation) {
            static const std::vector<std::string> stray = {std::string(1, '\x1a'),
                                                           std::string(1, '\0'), "\r", "\n"};
            const std::size_t where = below(header.size() + 1);
            header.insert(where, pick(stray));
        }
        if (below(4) == 0) {
            const std::size_t where = below(header.size() + 1);
            header.erase(where, below(30));
        }
        return placed(header);
    }

    std::string binary_drawing_bytes() {
        binary_drawing drawing{below(2) == 0};
        // Where the first tag ends, which tells a drawing from none.
        std::size_t first_end = 0;
        if (below(4) != 0) {
            drawing.header(drawing.r12 ? "AC1009"
                                       : pick(std::vector<std::string>{"AC1015", "AC1032"}));
            first_end = binary_sentinel.size() + (drawing.r12 ? 1 : 2) + sizeof "SECTION";
        }
        static const std::vector<double> reals = {0.0,   48.0, 120.0, 0.1 + 0.2, -3.5e20,
                                                  1e-20, 1e16, 1e15,  -0.0,      5e-324};
        for (std::size_t entry = 1 + below(6); entry > 0; --entry) {
            const int name_code = below(6) == 0 ? 999 : 9;
            // Strings and names on both sides of 16 bytes, which the walk
            // reads in one block or more.
            drawing.text(name_code, below(12) == 0 ? "$" + std::string(below(40), 'N') : name());
            if (first_end == 0) {
                first_end = drawing.bytes.size();
            }
            for (std::size_t pair = 1 + below(4); pair > 0; --pair) {
                switch (below(9)) {
                    case 0: drawing.raw(70, std::string("\1\0", 2)); break;
                    case 1: drawing.raw(290, "\1"); break;
                    case 2: drawing.raw(310, std::string("\2ab")); break;
                    case 3: drawing.text(1, "$DIMSCALE"); break;
                    case 4: drawing.raw(1071, "abcd"); break;
                    case 5: {
                        // Every code that has no string value, in turn,
                        // with a value of the size the plain rules give it.
                        do {
                            next_code = (next_code + 1) % 1100;
                        } while (reference::value_size(next_code) == -1);
                        drawing.raw(next_code, reference_value(next_code));
                        break;
                    }
                    default: {
                        static const std::vector<int> codes = {10, 20, 30, 40, 40, 140, 9, 0};
                        const int group_code = pick(codes);
                        if (group_code == 9 || group_code == 0) {
                            drawing.text(group_code, "X");
                        } else {
                            drawing.real(group_code, pick(reals));
                        }
                    }
                }
            }
        }
        std::string bytes = drawing.bytes;
        if (below(4) == 0) {
            const std::size_t where = 22 + below(bytes.size() - 21);
            bytes.insert(where, std::string(1 + below(3), '\0'));
        }
        if (below(4) == 0) {
            bytes.resize(22 + below(bytes.size() - 21));
        }
        return below(2) == 0 ? bytes
                             : placed_binary(bytes, drawing.r12, std::min(first_end, bytes.size()));
    }

    // A value of the size the plain rules give `code`, a chunk or a number.
    static std::string reference_value(int code) {
        const int size = reference::value_size(code);
        return size == -2 ? std::string("\2ab")
                          : std::string(static_cast<std::size_t>(size), '\x40');
    }

    // Put the header where the window's end cuts it, or near the start.
    std::string placed(const std::string& header) {
        std::string drawing;
        const std::size_t where = below(4);
        if (where >= 2) {
            const std::size_t before = 9990 + below(12);
            const std::size_t filler = before > header.size() / 2 ? before - header.size() / 2 : 0;
            drawing = "999\n" + std::string(filler, 'x') + "\n";
        }
        drawing += header;
        if (where == 3) {
            drawing.resize(9998 + below(4), 'y');  // a file that ends at 9,998 to 10,001 bytes
        }
        return drawing;
    }

    // A comment after the first tag pushes the rest against the window's end.
    std::string placed_binary(const std::string& bytes, bool r12, std::size_t first_end) {
        std::string comment(r12 ? std::string("\xff\xe7\x03", 3) : std::string("\xe7\x03", 2));
        comment += std::string(9950 - bytes.size() / 2 + below(40), 'c') + '\0';
        std::string drawing = bytes;
        drawing.insert(first_end, comment);
        return drawing;
    }
};

}  // namespace

TEST(Differential, ProductionMatchesThePlainRulesOnGeneratedDrawings) {
    // A fixed seed: a difference found must show again on the next run, and
    // in every build: the generator never takes two numbers in one call's
    // arguments or one sum, whose order compilers choose.
    generator make{std::mt19937(20261222)};  // NOLINT(cert-msc32-c,cert-msc51-cpp)
    static drawing_buffer buffer;
    int text_seen[4] = {};
    int binary_seen[4] = {};
    for (int round = 0; round < 8000; ++round) {
        const bool binary = round % 2 == 1;
        const std::string raw = binary ? make.binary_drawing_bytes() : make.text_drawing();
        const std::string path = make_test_file("differential.dxf", raw);
        const opened_file drawing = open_for_reading(path.c_str());
        ASSERT_NE(drawing.file, no_file);
        const window_read window = read_window(drawing.file, buffer, drawing.facts);
        close_file(drawing.file);
        ASSERT_TRUE(window.succeeded);

        const std::string difference = reference::run_differs(
            std::string_view(buffer.data(), window.length), raw, binary ? binary_seen : text_seen);
        // The first difference is the one to read; the counts after it
        // would only add noise.
        ASSERT_EQ(difference, "") << "round " << round << ", a drawing of " << raw.size()
                                  << " bytes, ending:\n"
                                  << testing::PrintToString(
                                         raw.substr(raw.size() > 600 ? raw.size() - 600 : 0));
    }
    // The generator must keep reaching every outcome, or the comparison says little.
    for (const int* seen : {text_seen, binary_seen}) {
        EXPECT_GT(seen[0], 300) << "found, " << (seen == text_seen ? "text" : "binary");
        EXPECT_GT(seen[1], 300) << "absent, " << (seen == text_seen ? "text" : "binary");
        EXPECT_GT(seen[2], 300) << "missing entry, " << (seen == text_seen ? "text" : "binary");
    }
    for (const int* seen : {text_seen, binary_seen}) {
        EXPECT_GT(seen[3], 100) << "not a drawing, " << (seen == text_seen ? "text" : "binary");
    }
}
