// mapped-time HOLD_MS COMMAND [ARGS...]: starts COMMAND (in a process group of its own) on the X
// display of $DISPLAY and prints the milliseconds from its start until it maps its first
// top-level window; after HOLD_MS more it closes that window's connection to the display (the
// program ends as a Qt program does when its display goes, so a wrapping GNU time still reports),
// and waits for COMMAND to end. Linux and X11 only: the start benchmark's timer (xdotool's --sync
// polls only every half second).
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mapped-time HOLD_MS COMMAND [ARGS...]\n");
        return 2;
    }
    const int holdMs = std::atoi(argv[1]);
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "mapped-time: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    setpgid(child, child);
    double mapped = -1;
    Window window = 0;
    const int fd = ConnectionNumber(d);
    while (mapped < 0) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) {
                mapped = nowMs() - start;
                window = e.xmap.window;
                break;
            }
        }
        if (mapped >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "mapped-time: %s ended before mapping a window\n", argv[2]);
            return 1;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{0, 20000};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
    std::printf("%.2f\n", mapped);
    std::fflush(stdout);
    usleep(useconds_t(holdMs) * 1000);
    XKillClient(d, window);
    XSync(d, False);
    int status = 0;
    for (int i = 0; i < 500 && waitpid(child, &status, WNOHANG) != child; ++i)
        usleep(10000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
    }
    XCloseDisplay(d);
    return 0;
}
