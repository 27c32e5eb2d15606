// dm-qel: reads $DIMSCALE and $INSBASE from the start of a DXF drawing and
// writes them, with the working directory, to drumodxf.tmp.
#include "command_line.h"
#include "drawing.h"
#include "exit_status.h"
#include "header_lookup.h"
#include "platform.h"
#include "result_file.h"

#include <array>
#include <string_view>

namespace {

// The start of the drawing, then the working-directory line; the drawing's
// name. constinit: the buffers are in place before main, with no start-up
// code to run.
constinit drawing_buffer drawing_text{};
constinit drawing_name_buffer drawing_name{};
constinit text_writer result_stream;

// The list file's identity, in the list form.
constinit file_identity list_identity{};

opened_file open_named_drawing(int argc, char* argv[]) {
    if (argc == 2) {
        return name_from_argument(argv[1], drawing_name) ? open_for_reading(drawing_name.data())
                                                         : opened_file{};
    }
    const std::ptrdiff_t stem_length = stem_from_list_file(argv[1], drawing_name, list_identity);
    return stem_length < 0
               ? opened_file{}
               : open_listed_drawing(drawing_name, static_cast<std::size_t>(stem_length));
}

exit_status extract(int argc, char* argv[]) {
    // Text that was asked for and not written is a failed run.
    switch (command_of(argc, argv)) {
        case command::wrong_count: (void)print_text(usage_text); return exit_status::no_drawing;
        case command::help:
            return print_text(usage_text) ? exit_status::complete : exit_status::no_drawing;
        case command::version:
            return print_text(version_line) ? exit_status::complete : exit_status::no_drawing;
        case command::help_and_version:
            return print_text(usage_text) && print_text(version_line) ? exit_status::complete
                                                                      : exit_status::no_drawing;
        case command::direct:
        case command::list: break;
    }
    char** names = argument_names(argc, argv);
    if (names == nullptr) {
        return exit_status::no_drawing;
    }
    const opened_file drawing = open_named_drawing(argc, names);
    if (drawing.file == no_file) {
        return exit_status::no_drawing;
    }
    // The result file must be neither of the run's own input files.
    const std::array<const file_identity*, 2> inputs{&drawing.facts.identity, &list_identity};
    const window_read window = read_window(drawing.file, drawing_text, drawing.facts);
    (void)close_file(drawing.file);  // opened for reading: its close cannot lose data
    if (!window.succeeded) {
        // The result file is still made, empty: the next step must find no
        // older values.
        return create_result_file(result_stream, inputs) ? exit_status::read_or_directory_failed
                                                         : exit_status::result_file_failed;
    }

    // Everything that can refuse the drawing is settled before the result
    // file is touched. The names are looked for first: that search settles
    // where the text ends as far as the names it finds, and the first pair,
    // which mostly lies before them, is then judged without a search of its
    // own.
    drawing_view drawing_start = view_drawing(std::string_view(drawing_text.data(), window.length));
    const variable_entries entries = find_variable_entries(drawing_start);
    if (!starts_as_drawing(drawing_start)) {
        return exit_status::no_drawing;
    }
    if (!create_result_file(result_stream, inputs)) {
        return exit_status::result_file_failed;
    }
    // The first variable without its pair ends the run: what came before
    // stays in the file.
    bool all_pairs = true;
    for_each_value(drawing_start, entries,
                   [&all_pairs](const header_variable&, const value_component& component,
                                const header_value& value) {
                       all_pairs = value.outcome != lookup_outcome::no_pair;
                       if (all_pairs) {
                           write_value(result_stream, value, component.separator);
                       }
                       return all_pairs;
                   });
    if (!all_pairs) {
        return exit_status::missing_entry;
    }

    // The drawing's text is no longer needed: its window holds the line.
    const std::ptrdiff_t length = working_directory_line(drawing_text.data(), window_size);
    if (length < 0) {
        return exit_status::read_or_directory_failed;
    }
    write_text(result_stream,
               std::string_view(drawing_text.data(), static_cast<std::size_t>(length)));
    return exit_status::complete;
}

}  // namespace

int main(int argc, char* argv[]) {
    prepare_process();
    exit_status status = extract(argc, argv);
    // Whatever ended the run, what was written goes to the file. A result
    // file that did not reach the disk is a failed run, whatever else
    // happened: the next step must not trust it.
    if (result_stream.handle != no_file && !close_result_file(result_stream)) {
        status = exit_status::result_file_failed;
    }
    return static_cast<int>(status);
}
