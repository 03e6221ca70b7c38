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
          "       pixel_probe move X Y\n"
          "       pixel_probe press\n"
          "       pixel_probe focus WINDOW\n"
          "       pixel_probe escape\n",
        stderr);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const char* command = argv[1];
    int is_watch = strcmp(command, "watch") == 0;
    int is_click = strcmp(command, "click") == 0;
    int is_gone = strcmp(command, "gone") == 0;
    if ((is_watch || is_click || is_gone) && argc != 11)
        return usage();
    if (strcmp(command, "move") == 0 && argc != 4)
        return usage();
    if (strcmp(command, "press") == 0 && argc != 2)
        return usage();
    if (strcmp(command, "focus") == 0 && argc != 3)
        return usage();
    if (strcmp(command, "escape") == 0 && argc != 2)
        return usage();
    if (!is_watch && !is_click && !is_gone && strcmp(command, "move") != 0 && strcmp(command, "press") != 0
        && strcmp(command, "focus") != 0 && strcmp(command, "escape") != 0)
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

    if (is_watch || is_click || is_gone) {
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
