// The two command forms, the usage text and the version.
//     dm-qel PLAN.DXF          the drawing, named directly
//     dm-qel DRUMOTMP.TXT x    a list file whose first line names the drawing
//                              without its .DXF; the second argument is unused
//     dm-qel --help            the usage text
//     dm-qel --version         the version line
//     DM-QEL /?                the usage text and the version line (DOS and
//                              Windows, where /? can name no file)
// The usage text goes out for any other argument count.
#pragma once

#include "platform.h"

#include <array>
#include <cstddef>
#include <string_view>

// What the arguments ask for. A single argument that is exactly one of the
// three words asks for text; any other names a drawing (./--version does).
enum class command { wrong_count, direct, list, help, version, help_and_version };
command command_of(int argc, const char* const argv[]);

// The drawing's file name as the system is given it, with its NUL.
using drawing_name_buffer = std::array<char, name_room>;

// Copies a direct-form argument. False when it does not fit the name with
// its NUL: a cut name could open some other file.
bool name_from_argument(std::string_view argument, drawing_name_buffer& name);

// The most of a list file that is read for its first line: room for the
// longest line that still leaves space for ".DXF", in UTF-16 with its mark
// and CR LF.
inline constexpr std::size_t list_read_room = 2 * name_room + 8;

// Whether the start of a list file holds its first line's end (or its data's
// end, a Ctrl-Z), so that no more of it need be read.
bool holds_first_line(std::string_view list_bytes);

// Builds the drawing's name without its extension from the start of a list
// file, raw as read: its first line, in DOS text mode. A UTF-8 byte order
// mark is skipped; after the UTF-16 LE mark the file is UTF-16 LE; without
// a mark the line is in the system's own encoding. Returns the name's
// length, or -1 when there is no line (an empty file, a Ctrl-Z first), it
// holds a NUL, it is not valid UTF-16, or it leaves no room for ".DXF"
// in the name.
std::ptrdiff_t stem_from_list_bytes(std::string_view list_bytes, drawing_name_buffer& name);

// Reads the list file `list_name` up to its first line's end and builds the
// stem from it; `list` is the list file's identity. -1 when the file cannot
// be opened or read, or as above.
std::ptrdiff_t stem_from_list_file(const char* list_name, drawing_name_buffer& name,
                                   file_identity& list);

// Opens the drawing the list file names: the stem followed by ".DXF", or,
// where names are case-sensitive and no such file exists, by ".dxf". When
// there is no such file either, the same for the stem without its trailing
// spaces and tabs, as DOS opens "PLAN .DXF" as PLAN.DXF: a batch file's
// ECHO %1 > DRUMOTMP.TXT leaves a space before the line end. Leaves the
// last name tried in `name`.
opened_file open_listed_drawing(drawing_name_buffer& name, std::size_t stem_length);

// The six usage lines, LF line ends (CR LF on the screen, as on DOS).
inline constexpr std::string_view usage_text =
    "USAGE:\n"
    "DM-QEL <file>.DXF\n"
    "   opens  <file>.DXF  to read base and scale\n"
    "DM-QEL DRUMOTMP.TXT X\n"
    "   opens \"drumotmp.txt\" to read .DXF file name\n"
    "   then it opens that .DXF file to read base and scale\n";

// "dm-qel" and the version, and LF: "dm-qel 1.5.0".
extern const std::string_view version_line;

// Writes `text` to standard output in text mode (CR LF). False when the
// write failed.
bool print_text(std::string_view text);
