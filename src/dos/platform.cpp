#include "platform.h"

#include "byte_view.h"

#include <array>
#include <cstdint>

// Set by the start-up's critical-error handler (src/dos/start.cpp).
extern "C" volatile std::uint8_t critical_error_ignored;

namespace {

// The registers a DOS call reads and writes. A .COM program's segments are
// all one, so DS:DX, DS:SI and ES:DI take the 16-bit offsets of pointers.
struct registers {
    std::uint32_t ax = 0;
    std::uint32_t bx = 0;
    std::uint32_t cx = 0;
    std::uint32_t dx = 0;
    std::uint32_t si = 0;
    std::uint32_t di = 0;
};

// int 21h; false when DOS reports failure (carry set), AX then holds the
// error code. Every register the compiler may hold a value in is kept,
// EBP and the segment registers too (a program hooked on int 21h need not
// keep the 32-bit halves), the direction flag is cleared, and ESP's upper
// half is kept clear, since real-mode code addresses the stack through SP.
// After a critical error that had to be answered Ignore, no call is trusted
// to have done its work: each reports failure, and the run fails.
bool dos(registers& r) {
    bool failed = false;
    asm volatile(
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "int $0x21\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%ebp\n\t"
        "cld\n\t"
        "movzwl %%sp, %%esp"
        : "=@ccc"(failed), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di)
        :
        : "memory");
    return !failed && critical_error_ignored == 0;
}

std::uint32_t offset_of(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Open modes: the access in bits 0 to 2, the sharing in bits 4 to 6, which
// DOS heeds where SHARE is loaded (and Windows' DOS boxes, network drives).
constexpr std::uint32_t read_sharing_all = 0x40;    // read; others may read and write
constexpr std::uint32_t write_sharing_none = 0x11;  // write; no one else may open it

constexpr std::uint32_t file_not_found = 2;
constexpr std::uint32_t path_not_found = 3;
constexpr std::uint32_t file_exists = 80;
constexpr std::uint32_t read_only_attribute = 0x01;

open_status failure_of(std::uint32_t error) {
    return error == file_not_found || error == path_not_found ? open_status::no_such_file
           : error == file_exists                             ? open_status::already_exists
                                                              : open_status::failed;
}

constexpr std::uint32_t directory_attribute = 0x10;

// Asks for the attributes of `name` (function 4300h): in CX, or false with
// DOS's error in AX.
bool ask_attributes(const char* name, registers& r) {
    r.ax = 0x4300;
    r.dx = offset_of(name);
    return dos(r);
}

// Whether a handle is a device (IOCTL 4400h, bit 7). A file on a disk image
// that DOSBox mounts has no IOCTL answer: only a handle that says it is a
// device is one.
bool is_device(std::uint32_t handle) {
    registers device;
    device.ax = 0x4400;
    device.bx = handle;
    return dos(device) && (device.dx & 0x80) != 0;
}

// The canonical name of `name` (TRUENAME, function 60h), C:\SUB\PLAN.DXF,
// which names one file whatever way reached it: a drive letter, JOIN, SUBST.
// DOS gives it for a name that does not exist too. Length 0 without one.
void find_canonical_name(const char* name, file_identity& identity) {
    registers truename;
    truename.ax = 0x6000;
    truename.si = offset_of(name);
    truename.di = offset_of(identity.bytes.data());
    const char* const nul =
        dos(truename)
            ? find_byte(identity.bytes.data(), identity.bytes.data() + identity.bytes.size(), '\0')
            : nullptr;
    identity.length = nul == nullptr ? 0 : static_cast<std::size_t>(nul - identity.bytes.data());
}

// Opens `name` (function 3Dh) in `mode`: the handle, or no_file with the
// status of DOS's error in `status`.
platform_file open_handle(const char* name, std::uint32_t mode, open_status& status) {
    registers r;
    r.ax = 0x3D00 | mode;
    r.dx = offset_of(name);
    if (!dos(r)) {
        status = failure_of(r.ax & 0xffff);
        return no_file;
    }
    status = open_status::opened;
    return static_cast<platform_file>(r.ax & 0xffff);
}

// DOS 3.x: no extended open. An existing file is opened and cut by a write
// of 0 bytes at its start; its end (function 4202h) must then be its start,
// as DOSBox set to an old version leaves it whole on a disk image. A
// missing one is created new (function 5Bh), which takes no sharing mode.
platform_file open_emptied_before_dos_4(const char* name) {
    registers r;
    r.ax = 0x3D00 | write_sharing_none;
    r.dx = offset_of(name);
    if (!dos(r)) {
        if (failure_of(r.ax & 0xffff) != open_status::no_such_file) {
            return no_file;
        }
        r.ax = 0x5B00;
        r.cx = 0;  // normal attributes
        r.dx = offset_of(name);
        return dos(r) ? static_cast<platform_file>(r.ax & 0xffff) : no_file;
    }
    const std::uint32_t handle = r.ax & 0xffff;
    registers cut;
    cut.ax = 0x4000;
    cut.bx = handle;
    registers end;
    end.ax = 0x4202;
    end.bx = handle;
    registers start;
    start.ax = 0x4200;
    start.bx = handle;
    if (!dos(cut) || !dos(end) || (end.ax & 0xffff) != 0 || (end.dx & 0xffff) != 0 || !dos(start)) {
        (void)close_file(static_cast<platform_file>(handle));
        return no_file;
    }
    return static_cast<platform_file>(handle);
}

// Extended open (DOS 4.0), sharing nothing: replace a file that exists,
// create one that does not (action 12h). The one way every DOS empties a
// file, DOSBox's disk images too.
platform_file open_emptied_extended(const char* name) {
    registers r;
    r.ax = 0x6C00;
    r.bx = write_sharing_none;
    r.cx = 0;  // normal attributes
    r.dx = 0x12;
    r.si = offset_of(name);
    return dos(r) ? static_cast<platform_file>(r.ax & 0xffff) : no_file;
}

}  // namespace

void prepare_process() {
    // DOS has no signals to end a run.
}

char** argument_names(int /*argc*/, char* argv[]) {
    return argv;
}

opened_file open_for_reading(const char* name) {
    // A drawing another program holds open can still be read. DOS refuses
    // to open a directory by itself. What is read needs no attributes: the
    // canonical name tells the run's inputs from its result file (TRUENAME),
    // and only a device (IOCTL) may give less than asked before its end.
    opened_file opened;
    opened.file = open_handle(name, read_sharing_all, opened.status);
    if (opened.file != no_file) {
        find_canonical_name(name, opened.facts.identity);
        opened.facts.regular = !is_device(static_cast<std::uint32_t>(opened.file));
        opened.facts.short_read_ends = opened.facts.regular;
    }
    return opened;
}

platform_file open_to_read_back(const char* name) {
    open_status status = open_status::failed;
    return open_handle(name, read_sharing_all, status);
}

named_file look_up_name(const char* name) {
    // The attributes (function 4300h): none to give for a name that does
    // not exist; a folder cannot be the file.
    named_file named;
    registers r;
    if (ask_attributes(name, r)) {
        named.status =
            (r.cx & directory_attribute) != 0 ? name_status::refused : name_status::present;
        named.facts.read_only = (r.cx & read_only_attribute) != 0;
    } else if (failure_of(r.ax & 0xffff) == open_status::no_such_file) {
        named.status = name_status::absent;
    } else {
        return named;  // a drive that failed: refused
    }
    find_canonical_name(name, named.facts.identity);
    return named;
}

opened_file open_emptied_for_writing(const char* name) {
    registers version;
    version.ax = 0x3000;
    dos(version);
    opened_file opened;
    opened.file =
        (version.ax & 0xff) < 4 ? open_emptied_before_dos_4(name) : open_emptied_extended(name);
    if (opened.file != no_file) {
        opened.status = open_status::opened;
        opened.facts.regular = !is_device(static_cast<std::uint32_t>(opened.file));
    }
    return opened;
}

bool disk_has_room(const file_identity& file) {
    // The drive from the file's canonical name: under JOIN or SUBST it need
    // not be the current one. A network name (\\SERVER\...) has no drive
    // to ask about: its server reports a full disk as a short write.
    const char letter = file.bytes[0];
    if (file.length < 3 || file.bytes[1] != ':' || letter < 'A' || letter > 'Z') {
        return true;
    }
    // DOS 7 and FreeDOS answer 7303h, and there a full disk shows as a
    // short write: refuse nothing on its count, which is FAT32's FSInfo
    // count, stale or not. The structure's first word is the size DOS
    // returns; an older DOS leaves it 0.
    const char root[] = {letter, ':', '\\', '\0'};
    std::array<std::uint16_t, 22> space;  // DOS fills what it answers
    space[0] = 0;
    registers extended;
    extended.ax = 0x7303;
    extended.cx = sizeof space;
    extended.dx = offset_of(root);
    extended.di = offset_of(space.data());
    if (dos(extended) && space[0] != 0) {
        return true;
    }
    // Elsewhere (DOSBox 0.74, DOS before 7) the free clusters (36h) tell,
    // where DOSBox takes writes to a full disk image and loses them. AX is
    // FFFFh for a drive DOS cannot answer for; FAT32, whose count 36h
    // rounds down, has 7303h.
    registers r;
    r.ax = 0x3600;
    r.dx = static_cast<std::uint32_t>(letter - 'A' + 1);
    return dos(r) && (r.ax & 0xffff) != 0xffff && (r.bx & 0xffff) != 0;
}

std::ptrdiff_t read_bytes(platform_file file, char* buffer, std::size_t size) {
    registers r;
    r.ax = 0x3F00;
    r.bx = static_cast<std::uint32_t>(file);
    r.cx = static_cast<std::uint32_t>(size < 0xff00 ? size : 0xff00);
    r.dx = offset_of(buffer);
    return dos(r) ? static_cast<std::ptrdiff_t>(r.ax & 0xffff) : -1;
}

bool write_bytes(platform_file file, const char* buffer, std::size_t size) {
    while (size > 0) {
        registers r;
        r.ax = 0x4000;
        r.bx = static_cast<std::uint32_t>(file);
        r.cx = static_cast<std::uint32_t>(size < 0xff00 ? size : 0xff00);
        r.dx = offset_of(buffer);
        // A full disk takes fewer bytes than were given, or none.
        const std::size_t written = dos(r) ? r.ax & 0xffff : 0;
        if (written == 0) {
            return false;
        }
        buffer += written;
        size -= written;
    }
    return true;
}

bool close_file(platform_file file) {
    registers r;
    r.ax = 0x3E00;
    r.bx = static_cast<std::uint32_t>(file);
    return dos(r);
}

bool close_written_file(platform_file file, bool on_disk) {
    // DOS may keep written data in its buffers past the close, and a
    // write-protected or full disk would then fail in the next program's
    // time: a file on a disk is committed first (function 68h, DOS 3.3).
    bool committed = true;
    if (on_disk) {
        registers commit;
        commit.ax = 0x6800;
        commit.bx = static_cast<std::uint32_t>(file);
        committed = dos(commit);
    }
    return close_file(file) && committed;
}

platform_file standard_output() {
    return 1;
}

std::ptrdiff_t name_from_local_text(std::string_view line, char* name, std::size_t room) {
    return copy_if_fits(line, name, room);
}

directory_outcome working_directory(char* buffer, std::size_t size) {
    // The drive (function 19h), then its current folder (47h), 64 bytes at
    // most without the drive and the first backslash: C:\JOBS\A1.
    constexpr std::size_t folder_room = 64;
    if (size < 3 + folder_room) {
        return directory_outcome::too_long;
    }
    registers drive;
    drive.ax = 0x1900;
    dos(drive);
    buffer[0] = static_cast<char>('A' + (drive.ax & 0xff));
    buffer[1] = ':';
    buffer[2] = '\\';
    registers folder;
    folder.ax = 0x4700;
    folder.dx = 0;  // the current drive
    folder.si = offset_of(buffer + 3);
    return dos(folder) ? directory_outcome::found : directory_outcome::unavailable;
}
