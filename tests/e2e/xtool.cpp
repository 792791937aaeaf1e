// A small X client for the end-to-end tests, for what xdotool cannot do without a window manager:
//   xtool wait-window TITLE TIMEOUT_MS     print the id of the first mapped top-level window named TITLE
//   xtool close WINDOW                     send WM_DELETE_WINDOW, as a window manager's close button does
//   xtool screenshot WINDOW FILE.png       save what the window shows
//   xtool find-colour WINDOW X RRGGBB      print the first y in column X whose pixel has that colour
//   xtool geometry WINDOW                  print "x y width height" of the window on the screen
//   xtool frame-size WINDOW                print "width height" of the window with the window manager's
//                                          frame (_NET_FRAME_EXTENTS; none without a window manager)
//   xtool windows-of PID                   print the ids of the mapped windows that process PID made
// Qt first: Xlib defines macros (Status, None, Bool) that Qt's headers would trip over.
#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct DisplayCloser {
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

std::string windowName(Display *display, Window window)
{
    XTextProperty property{};
    std::string name;
    if (XGetWMName(display, window, &property) && property.value) {
        name.assign(reinterpret_cast<const char *>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

Window findMapped(Display *display, Window parent, const std::string &title)
{
    Window root = 0, parentReturn = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentReturn, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            windowName(display, children[i]) == title)
            found = children[i];
        else
            found = findMapped(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

int waitWindow(Display *display, const std::string &title, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Window window = findMapped(display, DefaultRootWindow(display), title)) {
            std::printf("%lu\n", window);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "no window named %s\n", title.c_str());
    return 1;
}

// A property of 32-bit items, or an empty list when the window does not have it.
std::vector<long> cardinals(Display *display, Window window, const char *name)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 16, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        if (format == 32)
            values.assign(reinterpret_cast<long *>(data), reinterpret_cast<long *>(data) + count);
        XFree(data);
    }
    return values;
}

void mappedWindowsOf(Display *display, Window parent, long pid, std::vector<Window> &found)
{
    Window root = 0, parentReturn = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentReturn, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const std::vector<long> owner = cardinals(display, children[i], "_NET_WM_PID");
        if (!owner.empty() && owner.front() == pid)
            found.push_back(children[i]);
        else
            mappedWindowsOf(display, children[i], pid, found);
    }
    if (children)
        XFree(children);
}

int closeWindow(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

QImage grab(Display *display, Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XImage *image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            result.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: xtool wait-window|close|screenshot|find-colour|geometry|frame-size|windows-of ...\n");
        return 2;
    }
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    // Windows come and go while the tree is walked (a window manager's frames, tooltips, a starting
    // program's own windows); Xlib's default handler would end this tool on the first BadWindow.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    const std::string command = argv[1];
    if (command == "wait-window" && argc == 4)
        return waitWindow(display.get(), argv[2], std::atoi(argv[3]));
    if (command == "windows-of") {
        std::vector<Window> found;
        mappedWindowsOf(display.get(), DefaultRootWindow(display.get()), std::atol(argv[2]), found);
        for (Window window : found)
            std::printf("%lu\n", window);
        return 0;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    if (command == "close")
        return closeWindow(display.get(), window);
    if (command == "screenshot" && argc == 4)
        return grab(display.get(), window).save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
    if (command == "find-colour" && argc == 5) {
        const QImage image = grab(display.get(), window);
        const int x = std::atoi(argv[3]);
        const QRgb wanted = static_cast<QRgb>(std::strtoul(argv[4], nullptr, 16)) | 0xFF000000u;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == wanted) {
                std::printf("%d\n", y);
                return 0;
            }
        }
        return 1;
    }
    if (command == "geometry") {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display.get(), window, &attributes);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child);
        std::printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);
        return 0;
    }
    if (command == "frame-size") {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display.get(), window, &attributes);
        std::vector<long> extents = cardinals(display.get(), window, "_NET_FRAME_EXTENTS"); // left, right, top, bottom
        extents.resize(4, 0);
        std::printf("%ld %ld\n", attributes.width + extents[0] + extents[1],
                    attributes.height + extents[2] + extents[3]);
        return 0;
    }
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}
