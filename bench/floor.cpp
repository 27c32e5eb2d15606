// The floor for dm-qel's cost: the same system calls, in the same order, and
// no other work. What dm-qel costs beyond this is its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace {
char drawing_text[10001];
}

int main(int argc, char* argv[]) {
    if (argc != 2) {
        return 1;
    }
    (void)std::signal(SIGPIPE, SIG_IGN);
    const int drawing = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat info {};
    fstat(drawing, &info);
    read(drawing, drawing_text, 10000);
    close(drawing);
    const int result = open("drumodxf.tmp", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    fstat(result, &info);
    fcntl(result, F_SETFL, fcntl(result, F_GETFL) & ~O_NONBLOCK);
    flock(result, LOCK_EX);
    ftruncate(result, 0);
    static const char line[] = "1.0\r\n0.0,0.0\r\n";
    getcwd(drawing_text, 80);
    write(result, line, sizeof line - 1);
    close(result);
    return 0;
}
