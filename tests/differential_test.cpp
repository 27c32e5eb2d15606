// The production reading and lookups against the plain restatement in
// reference_rules.h, on generated drawings: mutated headers with values that
// end in 20 or 40, missing pairs, stray CRs, Ctrl-Z and NUL bytes, and cuts
// around the 10,000-byte window.
#include "against_reference.h"
#include "drawing.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct generator {
    std::mt19937 random;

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

    std::string code(const std::string& number) {
        static const std::vector<std::string> padding = {"", " ", "  ", "\t"};
        return pick(padding) + number + (below(8) == 0 ? " " : "");
    }

    std::string drawing() {
        static const std::vector<std::string> names = {
            "$DIMSCALE", "$DIMSCALE", "$INSBASE", "$INSBASE", "$INSBASEX", "$LTSCALE", "$dimscale"};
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
                                                        std::string(79, '7'),
                                                        std::string(80, '8')};
        std::string header = code("0") + line_end() + "SECTION" + line_end() + code("2") +
                             line_end() + "HEADER" + line_end();
        for (std::size_t entry = 1 + below(6); entry > 0; --entry) {
            header += code("9") + line_end() + pick(names) + line_end();
            for (std::size_t pair = below(5); pair > 0; --pair) {
                header += code(pick(codes)) + line_end() + pick(values) + line_end();
            }
        }
        header += code("0") + line_end() + "ENDSEC" + line_end();

        for (std::size_t mutation = below(4) / 2; mutation > 0; --mutation) {
            static const std::vector<std::string> stray = {std::string(1, '\x1a'),
                                                           std::string(1, '\0'), "\r", "\n"};
            header.insert(below(header.size() + 1), pick(stray));
        }
        if (below(4) == 0) {
            header.erase(below(header.size() + 1), below(30));
        }

        // Put the header where the window's end cuts it, or near the start.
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
};

}  // namespace

TEST(Differential, ProductionMatchesThePlainRulesOnGeneratedDrawings) {
    // A fixed seed: a difference found must show again on the next run.
    generator make{std::mt19937(20261222)};  // NOLINT(cert-msc32-c,cert-msc51-cpp)
    static drawing_text_buffer buffer;
    int differences = 0;
    int seen[3] = {};
    for (int round = 0; round < 4000 && differences < 5; ++round) {
        const std::string raw = make.drawing();
        const std::string path = make_test_file("differential.dxf", raw);
        text_reader drawing{open_for_reading(path.c_str())};
        ASSERT_NE(drawing.file, no_file);
        const drawing_text_view production = read_drawing_text(drawing, buffer);
        close_file(drawing.file);
        ASSERT_TRUE(production.read);

        const std::string text = reference::drawing_text(raw);
        const bool same = std::string(production.text) == text &&
                          reference::lookups_agree(production.text, text, seen);
        if (!same) {
            ++differences;
            ADD_FAILURE() << "round " << round << " differs; drawing of " << raw.size()
                          << " bytes:\n"
                          << testing::PrintToString(
                                 raw.substr(raw.size() > 600 ? raw.size() - 600 : 0));
        }
    }
    // The generator must keep reaching every outcome, or the comparison says little.
    EXPECT_GT(seen[0], 500) << "found";
    EXPECT_GT(seen[1], 500) << "absent";
    EXPECT_GT(seen[2], 500) << "missing entry";
}
