// The two command forms and the usage text.
//     dm-qel PLAN.DXF          the drawing, named directly
//     dm-qel DRUMOTMP.TXT x    a list file whose first line names the drawing
//                              without its .DXF; the second argument is unused
#pragma once

#include <array>
#include <string_view>

// The drawing's file name as the system is given it: at most 79 characters.
using drawing_name_buffer = std::array<char, 80>;

// Copies a direct-form argument. False when it is longer than 79 characters:
// a cut name could open some other file.
bool name_from_argument(std::string_view argument, drawing_name_buffer& name);

// The most of a list file that its first line may take: 71 characters and
// the LF.
inline constexpr std::size_t list_line_limit = 72;

// Builds the drawing's name from the start of a list file as text-mode
// reading delivers it (at most list_line_limit characters, fewer only when
// the data ended): the first line's text followed by ".DXF". False when the
// data is empty, the line is 72 characters or longer, or it holds a NUL.
bool name_from_list_text(std::string_view list_text, drawing_name_buffer& name);

// Reads the first line of the list file `list_name` and builds the name from
// it. False when the file cannot be opened or read, or as above.
bool name_from_list_file(const char* list_name, drawing_name_buffer& name);

// The six usage lines, LF line ends (CR LF on the screen, as on DOS).
inline constexpr std::string_view usage_text =
    "USAGE:\n"
    "DM-QEL <file>.DXF\n"
    "   opens  <file>.DXF  to read base and scale\n"
    "DM-QEL DRUMOTMP.TXT\n"
    "   opens \"drumotmp.txt\" to read .DXF file name\n"
    "   then it opens that .DXF file to read base and scale\n";

void print_usage();
