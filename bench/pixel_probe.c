/* Watches and drives the X screen for bench/run, with as little delay of its
 * own as it can: it reads the screen straight from the X server, one small
 * rectangle at a time, and sends input through XTest.
 *
 *   pixel_probe watch X Y W H R G B TOLERANCE TIMEOUT_MS
 *       Prints "ready" once connected, then polls the rectangle until a pixel
 *       is within TOLERANCE of (R,G,B) in every channel, and prints the
 *       CLOCK_MONOTONIC time in seconds at which it saw it. Used for the
 *       first frame: bench/run starts its clock and the program after
 *       "ready".
 *   pixel_probe click X Y W H R G B TOLERANCE TIMEOUT_MS
 *       Presses the left button where the pointer is, then polls as above;
 *       prints the milliseconds from just before the press to the pixel.
 *   pixel_probe gone X Y W H R G B TOLERANCE TIMEOUT_MS
 *       Polls the rectangle until no pixel in it is within TOLERANCE of
 *       (R,G,B).
 *   pixel_probe move X Y
 *       Moves the pointer.
 *   pixel_probe press
 *       Presses and releases the left button where the pointer is.
 *   pixel_probe focus WINDOW
 *       Gives WINDOW the keyboard focus, as a window manager would.
 *   pixel_probe escape
 *       Presses and releases Escape; prints the CLOCK_MONOTONIC time in
 *       seconds just before the press.
 *   pixel_probe hover PX PY X Y W H R G B TOLERANCE TIMEOUT_MS
 *       Moves the pointer to (PX, PY), then polls as `watch` does; prints
 *       the milliseconds from just before the move to the pixel.
 *   pixel_probe burst N
 *       Presses and releases the left button N times where the pointer is,
 *       as fast as the server takes it; prints the CLOCK_MONOTONIC time in
 *       seconds once the server has handled the last release.
 *   pixel_probe cycles N X Y W H R G B TOLERANCE TIMEOUT_MS
 *       N times: a press and release, then polls until the rectangle shows
 *       the colour; another, then polls until it no longer does. Prints the
 *       seconds all of it took.
 *   pixel_probe close WINDOW
 *       Asks WINDOW to close, as a window manager does (WM_DELETE_WINDOW);
 *       prints the CLOCK_MONOTONIC time in seconds just before.
 *
 * Exits 0 on success, 2 when the pixel did not come within the timeout, and
 * 1 on any other failure.
 */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static int channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    unsigned long value = (pixel >> shift) & mask;
    /* Scale to 0..255 whatever the depth. */
    return (int)(value * 255 / mask);
}

struct target {
    int x, y, w, h;
    int r, g, b, tolerance;
    double timeout;
};

static int near(int a, int b, int tolerance)
{
    return abs(a - b) <= tolerance;
}

static int seen(Display* display, Window root, const struct target* t)
{
    XImage* image = XGetImage(display, root, t->x, t->y, (unsigned)t->w, (unsigned)t->h, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int found = 0;
    for (int y = 0; y < t->h && !found; ++y) {
        for (int x = 0; x < t->w && !found; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            found = near(channel(pixel, image->red_mask), t->r, t->tolerance)
                && near(channel(pixel, image->green_mask), t->g, t->tolerance)
                && near(channel(pixel, image->blue_mask), t->b, t->tolerance);
        }
    }
    XDestroyImage(image);
    return found;
}

/* Polls until the target shows (or, without `wanted`, until it has gone);
 * returns the time it was seen, or a negative number on timeout. */
static double poll_for(Display* display, Window root, const struct target* t, int wanted, double start)
{
    /* A short pause between reads leaves the single-threaded X server time
     * for the program being watched. */
    const struct timespec pause = { 0, 100 * 1000 };
    for (;;) {
        if (seen(display, root, t) == wanted)
            return now();
        if (now() - start > t->timeout)
            return -1.0;
        nanosleep(&pause, NULL);
    }
}

static int read_target(char** argv, struct target* t)
{
    t->x = atoi(argv[0]);
    t->y = atoi(argv[1]);
    t->w = atoi(argv[2]);
    t->h = atoi(argv[3]);
    t->r = atoi(argv[4]);
    t->g = atoi(argv[5]);
    t->b = atoi(argv[6]);
    t->tolerance = atoi(argv[7]);
    t->timeout = atof(argv[8]) / 1000.0;
    return t->w > 0 && t->h > 0;
}

static int usage(void)
{
    fputs("usage: pixel_probe watch|click|gone X Y W H R G B TOLERANCE TIMEOUT_MS\n"
          "       pixel_probe hover PX PY X Y W H R G B TOLERANCE TIMEOUT_MS\n"
          "       pixel_probe cycles N X Y W H R G B TOLERANCE TIMEOUT_MS\n"
          "       pixel_probe move X Y\n"
          "       pixel_probe press\n"
          "       pixel_probe burst N\n"
          "       pixel_probe focus WINDOW\n"
          "       pixel_probe close WINDOW\n"
          "       pixel_probe escape\n",
        stderr);
    return 1;
}

static void click(Display* display)
{
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

static int close_window(Display* display, Window window)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    double start = now();
    if (!XSendEvent(display, window, False, NoEventMask, &event))
        return 1;
    XSync(display, False);
    printf("%.6f\n", start);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const char* command = argv[1];
    int is_watch = strcmp(command, "watch") == 0;
    int is_click = strcmp(command, "click") == 0;
    int is_gone = strcmp(command, "gone") == 0;
    int is_hover = strcmp(command, "hover") == 0;
    int is_cycles = strcmp(command, "cycles") == 0;
    static const struct {
        const char* name;
        int argc;
    } commands[] = { { "watch", 11 }, { "click", 11 }, { "gone", 11 }, { "hover", 13 }, { "cycles", 12 },
        { "move", 4 }, { "press", 2 }, { "burst", 3 }, { "focus", 3 }, { "close", 3 }, { "escape", 2 } };
    int known = 0;
    for (size_t i = 0; i < sizeof commands / sizeof commands[0]; ++i) {
        if (strcmp(command, commands[i].name) == 0) {
            if (argc != commands[i].argc)
                return usage();
            known = 1;
        }
    }
    if (!known)
        return usage();

    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fputs("pixel_probe: cannot open the display\n", stderr);
        return 1;
    }
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        fputs("pixel_probe: the X server has no XTest\n", stderr);
        return 1;
    }
    Window root = DefaultRootWindow(display);
    int status = 0;

    if (is_hover) {
        struct target t;
        if (!read_target(argv + 4, &t))
            return usage();
        double start = now();
        XTestFakeMotionEvent(display, -1, atoi(argv[2]), atoi(argv[3]), CurrentTime);
        XFlush(display);
        double at = poll_for(display, root, &t, 1, start);
        if (at < 0)
            status = 2;
        else
            printf("%.3f\n", (at - start) * 1000.0);
    } else if (is_cycles) {
        struct target t;
        int cycles = atoi(argv[2]);
        if (!read_target(argv + 3, &t) || cycles < 1)
            return usage();
        double start = now();
        for (int i = 0; i < cycles && status == 0; ++i) {
            click(display);
            if (poll_for(display, root, &t, 1, now()) < 0)
                status = 2;
            click(display);
            if (status == 0 && poll_for(display, root, &t, 0, now()) < 0)
                status = 2;
        }
        if (status == 0)
            printf("%.3f\n", now() - start);
    } else if (strcmp(command, "burst") == 0) {
        int presses = atoi(argv[2]);
        for (int i = 0; i < presses; ++i) {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
        }
        XSync(display, False);
        printf("%.6f\n", now());
    } else if (strcmp(command, "close") == 0) {
        status = close_window(display, (Window)strtoul(argv[2], NULL, 0));
    } else if (is_watch || is_click || is_gone) {
        struct target t;
        if (!read_target(argv + 2, &t))
            return usage();
        double start;
        if (is_watch) {
            puts("ready");
            fflush(stdout);
            start = now();
        } else if (is_click) {
            start = now();
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XFlush(display);
        } else {
            start = now();
        }
        double at = poll_for(display, root, &t, !is_gone, start);
        if (is_click) {
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XSync(display, False);
        }
        if (at < 0) {
            status = 2;
        } else if (is_watch) {
            printf("%.6f\n", at);
        } else if (is_click) {
            printf("%.3f\n", (at - start) * 1000.0);
        }
    } else if (strcmp(command, "move") == 0) {
        XTestFakeMotionEvent(display, -1, atoi(argv[2]), atoi(argv[3]), CurrentTime);
        XSync(display, False);
    } else if (strcmp(command, "press") == 0) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    } else if (strcmp(command, "focus") == 0) {
        Window window = (Window)strtoul(argv[2], NULL, 0);
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    } else {
        KeyCode escape = XKeysymToKeycode(display, XK_Escape);
        double start = now();
        XTestFakeKeyEvent(display, escape, True, CurrentTime);
        XTestFakeKeyEvent(display, escape, False, CurrentTime);
        XSync(display, False);
        printf("%.6f\n", start);
    }
    fflush(stdout);
    XCloseDisplay(display);
    return status;
}
