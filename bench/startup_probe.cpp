// Starts one program and measures its start-up from outside, as an X client:
//   startup_probe [--settle MS] [--timeout MS] [--settings FILE] PROGRAM [ARGUMENTS...]
// prints one line
//   map_ms=M content_ms=C peak_rss_kib=R window=WxH
// M: from just before the process is created to the MapNotify of its first top-level window (the one
//    whose _NET_WM_PID is the child's pid), taken from the event stream, not by polling for windows.
// C: from the same start to the first moment the window shows something other than the unpainted
//    screen behind it; the window is sampled along its middle row and column every millisecond.
// W, H: the size of that window when it first showed content.
// R: the child's peak resident set, from wait4 after the window has been closed with
//    WM_DELETE_WINDOW, MS milliseconds (default 300) after the first content, so that work the
//    program does just after its first paint counts too.
// The program runs in a fresh empty working directory, removed afterwards, so it finds no settings
// file, unless --settings puts FILE there as lumor.ini (a hard link where it can, else a copy, made
// before the clock starts); its output goes to /dev/null. The X server must have a plain root background (Xvfb -br).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows can vanish between an event and the question about them; such errors are expected.
int ignoreXError(Display *, XErrorEvent *) { return 0; }

std::optional<long> windowPid(Display *display, Window window, Atom netWmPid)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<long> pid;
    if (type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<long *>(data); // Xlib hands 32-bit items back as longs
    XFree(data);
    return pid;
}

// True when any pixel of the strip differs from `background`; false when the strip is unreadable.
bool stripDiffers(Display *display, Window window, int x, int y, unsigned width, unsigned height,
                  unsigned long background)
{
    XImage *image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool differs = false;
    for (unsigned row = 0; row < height && !differs; ++row)
        for (unsigned column = 0; column < width && !differs; ++column)
            differs = XGetPixel(image, int(column), int(row)) != background;
    XDestroyImage(image);
    return differs;
}

bool showsContent(Display *display, Window window, unsigned long background)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 1 || attributes.height < 1)
        return false;
    const auto width = unsigned(attributes.width), height = unsigned(attributes.height);
    return stripDiffers(display, window, 0, attributes.height / 2, width, 1, background) ||
           stripDiffers(display, window, attributes.width / 2, 0, 1, height, background);
}

// The colour an unpainted window shows: the root's own, which must be uniform for that to mean anything.
std::optional<unsigned long> rootBackground(Display *display, Window root)
{
    XImage *image = XGetImage(display, root, 0, 0, 64, 64, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool uniform = true;
    for (int y = 0; y < 64 && uniform; ++y)
        for (int x = 0; x < 64 && uniform; ++x)
            uniform = XGetPixel(image, x, y) == first;
    XDestroyImage(image);
    return uniform ? std::optional(first) : std::nullopt;
}

void askToClose(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void drainEvents(Display *display)
{
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

bool childEnded(pid_t pid, int &status, rusage &usage) { return wait4(pid, &status, WNOHANG, &usage) == pid; }

struct Options {
    int settleMs = 300;
    int timeoutMs = 20000;
    const char *settings = nullptr;
    std::vector<char *> command;
};

std::optional<Options> parseOptions(int argc, char *argv[])
{
    Options options;
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (std::strcmp(argv[i], "--settle") == 0)
            options.settleMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            options.timeoutMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--settings") == 0)
            options.settings = argv[i + 1];
        else
            return std::nullopt;
    }
    if (i >= argc)
        return std::nullopt;
    options.command.assign(argv + i, argv + argc);
    options.command.push_back(nullptr);
    // The program runs in another directory, so a relative path must be resolved here.
    if (std::strchr(options.command[0], '/')) {
        static std::string absolute;
        absolute = std::filesystem::absolute(options.command[0]).string();
        options.command[0] = absolute.data();
    }
    return options;
}

int fail(const char *message, pid_t child)
{
    std::fprintf(stderr, "startup_probe: %s\n", message);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: startup_probe [--settle MS] [--timeout MS] [--settings FILE] PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot open the display", 0);
    XSetErrorHandler(ignoreXError);
    const Window root = DefaultRootWindow(display);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    const std::optional<unsigned long> background = rootBackground(display, root);
    if (!background)
        return fail("the root window is not one plain colour; start Xvfb with -br", 0);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    char folderTemplate[] = "/tmp/startup-probe-XXXXXX";
    const char *folder = mkdtemp(folderTemplate);
    if (!folder)
        return fail("cannot make a working directory", 0);
    struct FolderRemover {
        std::string path;
        ~FolderRemover()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } remover{folder};
    if (options->settings) {
        const std::filesystem::path settings = std::filesystem::path(folder) / "lumor.ini";
        std::error_code error;
        std::filesystem::create_hard_link(options->settings, settings, error);
        if (error && !std::filesystem::copy_file(options->settings, settings, error))
            return fail("cannot put the settings file into the working directory", 0);
    }

    // A close-on-exec pipe tells whether exec worked: it closes unread if it did.
    int execPipe[2];
    if (pipe2(execPipe, O_CLOEXEC) != 0)
        return fail("cannot make a pipe", 0);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return fail("cannot fork", 0);
    if (child == 0) {
        close(execPipe[0]);
        close(ConnectionNumber(display));
        const int null = open("/dev/null", O_RDWR);
        if (chdir(folder) == 0 && null >= 0 && dup2(null, 0) >= 0 && dup2(null, 1) >= 0 && dup2(null, 2) >= 0)
            execvp(options->command[0], options->command.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(execPipe[1], &error, sizeof error);
        _exit(127);
    }
    close(execPipe[1]);
    int execError = 0;
    const bool execFailed = read(execPipe[0], &execError, sizeof execError) == ssize_t(sizeof execError);
    close(execPipe[0]);
    if (execFailed) {
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", options->command[0], std::strerror(execError));
        return 1;
    }

    int status = 0;
    rusage usage{};
    Window window = 0;
    double mapMs = 0;
    while (!window) {
        if (millisecondsSince(start) > options->timeoutMs)
            return fail("no window was mapped in time", child);
        if (childEnded(child, status, usage))
            return fail("the program ended before it mapped a window", 0);
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 5);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
            continue;
        const double at = millisecondsSince(start);
        if (windowPid(display, event.xmap.window, netWmPid) == long(child)) {
            window = event.xmap.window;
            mapMs = at;
        }
    }

    double contentMs = 0;
    XWindowAttributes shown{};
    for (;;) {
        drainEvents(display);
        if (showsContent(display, window, *background)) {
            contentMs = millisecondsSince(start);
            XGetWindowAttributes(display, window, &shown);
            break;
        }
        if (millisecondsSince(start) > options->timeoutMs)
            return fail("the window showed nothing in time", child);
        if (childEnded(child, status, usage))
            return fail("the program ended before it drew anything", 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(options->settleMs));
    drainEvents(display);
    askToClose(display, window);
    const Clock::time_point closing = Clock::now();
    bool ended = false;
    while (!(ended = childEnded(child, status, usage)) && millisecondsSince(closing) < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!ended) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
        std::fprintf(stderr, "startup_probe: the program did not end when asked to; killed\n");
    }
    XCloseDisplay(display);

    std::printf("map_ms=%.2f content_ms=%.2f peak_rss_kib=%ld window=%dx%d\n", mapMs, contentMs, usage.ru_maxrss,
                shown.width, shown.height);
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
