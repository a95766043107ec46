/* Starts a program and reports, event-driven, when its first top-level window is mapped.
 * Usage: map_wait [-r] PROGRAM [ARGS...]
 * Prints "map_ms=<ms> rss_kib=<resident memory 300 ms after mapping> hwm_kib=<peak>
 * offcpu=<share of map_ms the main thread spent off the CPU> blocked=<share it spent neither
 * running nor ready to run> run_ms=<the main thread's time on a CPU>" and then ends the child.
 * The blocked share shows the waits (disk, locks, other processes' answers) that an instruction
 * count misses; the rest of offcpu is the time it waited for a busy CPU. run_ms is what the
 * start-up costs in processor time, which a busy machine stretches less than the wall time.
 * Needs a bare X server (no window manager), where top-level windows are children of the root
 * window. */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static long status_kib(pid_t pid, const char* key) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long kib = -1;
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, key, strlen(key)) == 0) {
            kib = strtol(line + strlen(key), NULL, 10);
            break;
        }
    fclose(f);
    return kib;
}

/* The milliseconds the process's main thread has run on a CPU and waited for one; 0 on
 * failure. */
static int main_thread_times(pid_t pid, double* run_ms, double* ready_ms) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task/%d/schedstat", (int)pid, (int)pid);
    FILE* f = fopen(path, "r");
    unsigned long long run = 0, ready = 0;
    const int read = f ? fscanf(f, "%llu %llu", &run, &ready) : 0;
    if (f)
        fclose(f);
    *run_ms = run / 1e6;
    *ready_ms = ready / 1e6;
    return read == 2;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: map_wait PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "map_wait: no X server\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", 1);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1, run_ms = 0, ready_ms = 0;
    int timed = 0;
    xcb_generic_event_t* e;
    while ((e = xcb_wait_for_event(c))) {
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            xcb_map_notify_event_t* m = (xcb_map_notify_event_t*)e;
            if (!m->override_redirect) {
                mapped = now_ms() - start;
                timed = main_thread_times(pid, &run_ms, &ready_ms);
                free(e);
                break;
            }
        }
        free(e);
    }
    usleep(300000);
    const long rss = status_kib(pid, "VmRSS:");
    const long hwm = status_kib(pid, "VmHWM:");
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    const int shares = timed && mapped > 0;
    const double offcpu = shares ? 1.0 - run_ms / mapped : -1;
    const double blocked = shares ? 1.0 - (run_ms + ready_ms) / mapped : -1;
    printf("map_ms=%.1f rss_kib=%ld hwm_kib=%ld offcpu=%.3f blocked=%.3f run_ms=%.2f\n", mapped,
           rss, hwm, offcpu, blocked, shares ? run_ms : -1);
    return mapped < 0;
}
