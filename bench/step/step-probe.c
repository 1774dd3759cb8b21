/* Key to picture, step after step: presses a key on the X server of $DISPLAY at a viewing
 * pace and times each press until the next picture stands whole on the screen.
 *
 * The pictures of the folder carry a thick solid frame, each in a colour its neighbours do not
 * have, so the picture a step brings is told from the one before wherever and at whatever scale
 * the viewer shows it. Each poll asks the X server to scale the root window (children included)
 * down by STRIDE with nearest-pixel sampling (XRender) and reads that small pixmap back. The
 * picture stands when one 4-connected region of its colour covers at least MIN_PX screen pixels
 * and is a whole frame: each of the four bands of its bounding box (FRAME of its side thick) is
 * at least 75 % that colour, and the box has the picture's proportions (ASPECT, within 6 %).
 *
 * Usage: step-probe KEY PACE_MS TOL MIN_PX STRIDE INTERVAL_MS TIMEOUT_MS FRAME ASPECT C0 C1 ... Cn
 *   KEY      an X key name (Down, Right, Next, space)
 *   PACE_MS  the time the user looks at a picture: each key is pressed this long after the
 *            picture before it stood
 *   C0       the frame colour (RRGGBB) of the picture on screen before the first key
 *   C1..Cn   the colour each key should bring
 * STEP_CLICK=X,Y clicks there a pace after C0 stood (to put the keyboard focus where the keys
 * must go), a pace before the first key.
 * STEP_KEYS_BEFORE="Alt_L+e f o" presses these keys (a "+" holds the ones before it down) a
 * pace after that, 200 ms apart, before the first timed key: the way to a menu item whose
 * choosing is timed.
 * Prints "ready" when C0 stands, then "step I MS" for each key (milliseconds from the key's
 * press to the first poll that saw the picture whole; a poll costs well under a millisecond
 * at stride 8, so the figure is late by at most INTERVAL_MS). Exit 0 when every step was seen,
 * 1 on a timeout (its step is named), 2 on a set-up error.
 *
 * Build: gcc -O2 -o step-probe step-probe.c -lXrender -lX11 -l:libXtst.so.6
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* From the XTest library (its development header is not needed for these two calls). */
extern Bool XTestFakeKeyEvent(Display *, unsigned int, Bool, unsigned long);
extern Bool XTestFakeMotionEvent(Display *, int, int, int, unsigned long);
extern Bool XTestFakeButtonEvent(Display *, unsigned int, Bool, unsigned long);
extern Bool XTestQueryExtension(Display *, int *, int *, int *, int *);

static long long now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void sleep_until(long long t)
{
    struct timespec ts = { (time_t)(t / 1000000000LL), (long)(t % 1000000000LL) };
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, NULL) != 0) {
    }
}

static int gw, gh;
static unsigned char *mask; /* 1 = sample of the colour, 2 = already in a region */
static int *queue;

static double fill(int x0, int y0, int x1, int y1)
{
    long n = 0, m = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++, n++)
            m += mask[y * gw + x] != 0;
    return n ? (double)m / n : 0.0;
}

/* Only the inner part of each band is read: a scaled picture's edge blends with its
 * surroundings. */
static int whole_frame(int x0, int y0, int x1, int y1, double frame, double aspect)
{
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w < 3 || h < 3) return 0;
    if (aspect > 0) {
        double slack = 0.06 + 2.0 / (w < h ? w : h);
        if (fabs((double)w / h / aspect - 1.0) > slack) return 0;
    }
    if (frame <= 0) return 1;
    int tv = (int)(frame * h), th = (int)(frame * w);
    int iv = tv >= 3 ? 1 : 0, ih = th >= 3 ? 1 : 0;
    int nv = tv - 2 * iv, nh = th - 2 * ih;
    if (nv < 1) nv = 1;
    if (nh < 1) nh = 1;
    const double need = 0.75;
    return fill(x0, y0 + iv, x1, y0 + iv + nv - 1) >= need && fill(x0, y1 - iv - nv + 1, x1, y1 - iv) >= need &&
           fill(x0 + ih, y0, x0 + ih + nh - 1, y1) >= need && fill(x1 - ih - nh + 1, y0, x1 - ih, y1) >= need;
}

static Display *dpy;
static Picture src, dst;
static Pixmap pm;
static int rs, gs, bs, tol, stride;
static long min_px;
static double frame, aspect;

/* One poll: is a picture framed in rgb whole on the screen? */
static int shows(unsigned long rgb)
{
    int mr = (int)(rgb >> 16) & 255, mg = (int)(rgb >> 8) & 255, mb = (int)rgb & 255;
    XRenderComposite(dpy, PictOpSrc, src, None, dst, 0, 0, 0, 0, 0, 0, (unsigned)gw, (unsigned)gh);
    XImage *img = XGetImage(dpy, pm, 0, 0, (unsigned)gw, (unsigned)gh, AllPlanes, ZPixmap);
    if (!img) { fprintf(stderr, "XGetImage failed\n"); exit(2); }
    int fast = img->bits_per_pixel == 32 && img->byte_order == LSBFirst;
    long total = 0;
    for (int y = 0; y < gh; y++) {
        const unsigned int *row = (const unsigned int *)(img->data + (long)y * img->bytes_per_line);
        for (int x = 0; x < gw; x++) {
            unsigned long p = fast ? row[x] : XGetPixel(img, x, y);
            int r = (int)(p >> rs) & 255, g = (int)(p >> gs) & 255, b = (int)(p >> bs) & 255;
            int m = abs(r - mr) <= tol && abs(g - mg) <= tol && abs(b - mb) <= tol;
            mask[y * gw + x] = (unsigned char)m;
            total += m;
        }
    }
    XDestroyImage(img);
    const long cell = (long)stride * stride;
    if (total * cell < min_px) return 0;
    for (int i = 0; i < gw * gh; i++) {
        if (mask[i] != 1) continue;
        int qh = 0, qt = 0;
        long n = 0;
        int x0 = gw, y0 = gh, x1 = -1, y1 = -1;
        mask[i] = 2;
        queue[qt++] = i;
        while (qh < qt) {
            int c = queue[qh++], x = c % gw, y = c / gw;
            n++;
            if (x < x0) x0 = x;
            if (x > x1) x1 = x;
            if (y < y0) y0 = y;
            if (y > y1) y1 = y;
            if (x > 0 && mask[c - 1] == 1) { mask[c - 1] = 2; queue[qt++] = c - 1; }
            if (x < gw - 1 && mask[c + 1] == 1) { mask[c + 1] = 2; queue[qt++] = c + 1; }
            if (y > 0 && mask[c - gw] == 1) { mask[c - gw] = 2; queue[qt++] = c - gw; }
            if (y < gh - 1 && mask[c + gw] == 1) { mask[c + gw] = 2; queue[qt++] = c + gw; }
        }
        if (n * cell >= min_px && whole_frame(x0, y0, x1, y1, frame, aspect)) return 1;
    }
    return 0;
}

/* Polls until the picture framed in rgb stands; its time, or -1 after the timeout. */
static long long wait_for(unsigned long rgb, long long interval, long long deadline)
{
    long long next = now_ns();
    for (;;) {
        if (shows(rgb)) return now_ns();
        if (now_ns() > deadline) return -1;
        next += interval;
        long long t = now_ns();
        if (next < t) next = t;
        sleep_until(next);
    }
}

int main(int argc, char **argv)
{
    if (argc < 12) {
        fprintf(stderr, "usage: %s KEY PACE_MS TOL MIN_PX STRIDE INTERVAL_MS TIMEOUT_MS FRAME ASPECT C0 C1 ...\n", argv[0]);
        return 2;
    }
    const char *key = argv[1];
    long long pace = (long long)(atof(argv[2]) * 1e6);
    tol = atoi(argv[3]);
    min_px = atol(argv[4]);
    stride = atoi(argv[5]);
    long long interval = (long long)(atof(argv[6]) * 1e6);
    long long timeout = (long long)(atof(argv[7]) * 1e6);
    frame = atof(argv[8]);
    aspect = atof(argv[9]);
    int steps = argc - 11;
    if (stride < 1 || tol < 0 || min_px < 1 || interval < 0) { fprintf(stderr, "bad arguments\n"); return 2; }

    dpy = XOpenDisplay(NULL);
    if (!dpy) { fprintf(stderr, "cannot open display\n"); return 2; }
    int ev, er, major, minor;
    if (!XRenderQueryExtension(dpy, &ev, &er)) { fprintf(stderr, "no RENDER extension\n"); return 2; }
    if (!XTestQueryExtension(dpy, &ev, &er, &major, &minor)) { fprintf(stderr, "no XTEST extension\n"); return 2; }
    KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key));
    if (!code) { fprintf(stderr, "no key %s\n", key); return 2; }
    int scr = DefaultScreen(dpy);
    Window root = RootWindow(dpy, scr);
    gw = DisplayWidth(dpy, scr) / stride;
    gh = DisplayHeight(dpy, scr) / stride;
    mask = malloc((size_t)gw * gh);
    queue = malloc(sizeof(int) * (size_t)gw * gh);
    if (!mask || !queue) return 2;
    XRenderPictFormat *rootfmt = XRenderFindVisualFormat(dpy, DefaultVisual(dpy, scr));
    XRenderPictFormat *dstfmt = XRenderFindStandardFormat(dpy, PictStandardRGB24);
    if (!rootfmt || !dstfmt) { fprintf(stderr, "no picture format\n"); return 2; }
    XRenderPictureAttributes pa;
    memset(&pa, 0, sizeof pa);
    pa.subwindow_mode = IncludeInferiors;
    src = XRenderCreatePicture(dpy, root, rootfmt, CPSubwindowMode, &pa);
    pm = XCreatePixmap(dpy, root, (unsigned)gw, (unsigned)gh, 24);
    dst = XRenderCreatePicture(dpy, pm, dstfmt, 0, NULL);
    XTransform xf = {{{XDoubleToFixed(stride), 0, 0}, {0, XDoubleToFixed(stride), 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(dpy, src, &xf);
    XRenderSetPictureFilter(dpy, src, FilterNearest, NULL, 0);
    rs = dstfmt->direct.red;
    gs = dstfmt->direct.green;
    bs = dstfmt->direct.blue;

    long long shown = wait_for(strtoul(argv[10], NULL, 16), interval, now_ns() + timeout);
    if (shown < 0) { printf("timeout 0\n"); return 1; }
    /* A click first where the keys must go (the viewer's list), when asked: STEP_CLICK=X,Y. */
    const char *click = getenv("STEP_CLICK");
    int cx, cy;
    if (click && sscanf(click, "%d,%d", &cx, &cy) == 2) {
        /* A pace later: a start may still be finishing what it left for after its first paint. */
        sleep_until(shown + pace);
        XTestFakeMotionEvent(dpy, scr, cx, cy, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XFlush(dpy);
        shown = now_ns();
    }
    const char *before = getenv("STEP_KEYS_BEFORE");
    if (before && *before) {
        sleep_until(shown + pace);
        char chord[256];
        for (const char *p = before; *p;) {
            while (*p == ' ') p++;
            size_t n = strcspn(p, " ");
            if (!n) break;
            if (n >= sizeof chord) { fprintf(stderr, "key too long\n"); return 2; }
            memcpy(chord, p, n);
            chord[n] = 0;
            p += n;
            KeyCode held[8];
            int count = 0;
            for (char *part = strtok(chord, "+"); part && count < 8; part = strtok(NULL, "+")) {
                held[count] = XKeysymToKeycode(dpy, XStringToKeysym(part));
                if (!held[count]) { fprintf(stderr, "no key %s\n", part); return 2; }
                XTestFakeKeyEvent(dpy, held[count++], True, CurrentTime);
            }
            while (count > 0) XTestFakeKeyEvent(dpy, held[--count], False, CurrentTime);
            XFlush(dpy);
            sleep_until(now_ns() + 200000000LL);
        }
        shown = now_ns();
    }
    printf("ready\n");
    fflush(stdout);
    for (int i = 1; i <= steps; i++) {
        sleep_until(shown + pace);
        long long pressed = now_ns();
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        XFlush(dpy);
        shown = wait_for(strtoul(argv[10 + i], NULL, 16), interval, pressed + timeout);
        if (shown < 0) { printf("timeout %d\n", i); return 1; }
        printf("step %d %.1f\n", i, (shown - pressed) / 1e6);
        fflush(stdout);
    }
    return 0;
}
