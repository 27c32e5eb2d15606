// dm-qel: reads $DIMSCALE and $INSBASE from the start of a DXF drawing and
// writes them, with the working directory, to drumodxf.tmp.
#include "command_line.h"
#include "drawing.h"
#include "exit_status.h"
#include "header_lookup.h"
#include "platform.h"
#include "result_file.h"
#include "text_mode.h"

#include <array>
#include <string_view>

namespace {

// The start of the drawing, then the working-directory line. constinit: the
// buffers are in place before main, with no start-up code to run.
constinit drawing_text_buffer drawing_text{};
constinit text_writer result_stream;

exit_status extract(int argc, char* argv[]) {
    drawing_name_buffer drawing_name{};
    if (argc == 2) {
        if (!name_from_argument(argv[1], drawing_name)) {
            return exit_status::no_drawing;
        }
    } else if (argc == 3) {
        if (!name_from_list_file(argv[1], drawing_name)) {
            return exit_status::no_drawing;
        }
    } else {
        print_usage();
        return exit_status::no_drawing;
    }

    text_reader drawing{open_for_reading(drawing_name.data())};
    if (drawing.file == no_file) {
        return exit_status::no_drawing;
    }
    if (!create_result_file(result_stream)) {
        (void)close_file(drawing.file);
        return exit_status::result_file_failed;
    }
    const drawing_text_view drawing_start = read_drawing_text(drawing, drawing_text);
    (void)close_file(drawing.file);  // opened for reading: its close cannot lose data
    if (!drawing_start.read) {
        return exit_status::read_failed;
    }

    struct wanted_value {
        std::string_view name;
        std::string_view group_code;
        char separator;
    };
    constexpr std::array<wanted_value, 3> wanted{{
        {"$DIMSCALE", "40", '\n'},
        {"$INSBASE", "10", ','},
        {"$INSBASE", "20", '\n'},
    }};
    for (const wanted_value& each : wanted) {
        const header_value value =
            find_header_value(drawing_start.text, each.name, each.group_code);
        if (value.outcome == lookup_outcome::missing_entry) {
            return exit_status::missing_entry;
        }
        write_value(result_stream, value, each.separator);
    }

    const std::ptrdiff_t length = working_directory_line(drawing_text.data(), drawing_text.size());
    if (length < 0) {
        return exit_status::read_failed;
    }
    write_text(result_stream,
               std::string_view(drawing_text.data(), static_cast<std::size_t>(length)));
    return exit_status::complete;
}

}  // namespace

int main(int argc, char* argv[]) {
    exit_status status = extract(argc, argv);
    // Whatever ended the run, what was written goes to the file. A result
    // file that did not reach the disk is a failed run, whatever else
    // happened: the next step must not trust it.
    if (result_stream.file != no_file && !close_result_file(result_stream)) {
        status = exit_status::result_file_failed;
    }
    return static_cast<int>(status);
}
