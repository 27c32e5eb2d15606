// The tool's only report: its exit status. Nothing is ever printed but the
// usage text and the version line.
#pragma once

enum class exit_status : int {
    // Three lines written and the result file closed; or the help or
    // version text asked for written.
    complete = 0,
    // Wrong argument count (after the usage text), help or version text
    // that could not be written, a drawing name that is too long or cannot
    // be had from the list file, a drawing that cannot be opened, or a file
    // that is no DXF drawing. The result file is not touched. DOS's
    // start-up ends with it too, before main, on a processor older than a
    // 386 or with too little memory.
    no_drawing = 1,
    // The result file cannot be created (read-only, a directory, a FIFO
    // without a reader, the drawing itself, on a disk with no room), or a
    // write, flush or close of it failed, or where the system may lose a
    // write unsaid (DOS), it does not read back as written. What reached
    // the file stays.
    result_file_failed = 2,
    // The read of the drawing failed (the result file is empty), or the
    // working directory cannot be had (the two value lines stay).
    read_or_directory_failed = 3,
    // A header variable was found, but not its group-code line or value line,
    // or the value is longer than 79 characters. The lines before stay.
    missing_entry = 4,
};
