/* Loaded with LD_PRELOAD into a program that runs in a private mount namespace
 * where a fake sysfs tree is bound over /sys and a folder of plain files over
 * /dev. It lets the real libudev and hidapi work on that tree:
 *   - statfs/fstatfs report sysfs for paths under /sys, since libudev refuses
 *     a device folder that is not on sysfs;
 *   - opening /dev/hidrawN first opens the plain file (so its owner and mode
 *     decide, as for the real node), then returns a SOCK_SEQPACKET connection
 *     to the test's fake keyboard at $QUOVEX_FAKE_HIDRAW_SOCKETS/hidrawN, which
 *     keeps report boundaries as hidraw does;
 *   - HIDIOCGRDESCSIZE and HIDIOCGRDESC on such a connection answer with the
 *     node's report_descriptor file from the fake tree;
 *   - a udev monitor is a connection to $QUOVEX_FAKE_HIDRAW_SOCKETS/udev: each
 *     byte the test sends there stands for one hidraw event. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <linux/magic.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <unistd.h>

#define EXPORT __attribute__((visibility("default")))
#define MAX_FDS 1024

/* The hidraw number behind each connection, -1 for other descriptors. */
static int node_of_fd[MAX_FDS];
static int node_table_ready;

/* The next definition of a function, after this library's (POSIX's way to
 * store dlsym's result in a function pointer). */
#define NEXT(pointer, name) (*(void**)(&(pointer)) = dlsym(RTLD_NEXT, name))

static int is_under_sys(const char* path) { return strcmp(path, "/sys") == 0 || strncmp(path, "/sys/", 5) == 0; }

static int fd_is_under_sys(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 0) return 0;
    path[length] = '\0';
    return is_under_sys(path);
}

EXPORT int fstatfs(int fd, struct statfs* buffer) {
    int (*real)(int, struct statfs*);
    NEXT(real, "fstatfs");
    const int result = real(fd, buffer);
    if (result == 0 && fd_is_under_sys(fd)) buffer->f_type = SYSFS_MAGIC;
    return result;
}

EXPORT int fstatfs64(int fd, struct statfs64* buffer) {
    int (*real)(int, struct statfs64*);
    NEXT(real, "fstatfs64");
    const int result = real(fd, buffer);
    if (result == 0 && fd_is_under_sys(fd)) buffer->f_type = SYSFS_MAGIC;
    return result;
}

EXPORT int statfs(const char* path, struct statfs* buffer) {
    int (*real)(const char*, struct statfs*);
    NEXT(real, "statfs");
    const int result = real(path, buffer);
    if (result == 0 && is_under_sys(path)) buffer->f_type = SYSFS_MAGIC;
    return result;
}

/* The N of "/dev/hidrawN", or -1. */
static int hidraw_number(const char* path) {
    if (path == NULL || strncmp(path, "/dev/hidraw", 11) != 0) return -1;
    char* end = NULL;
    const long number = strtol(path + 11, &end, 10);
    return end != path + 11 && *end == '\0' && number >= 0 && number < 1000 ? (int)number : -1;
}

static int connect_to(const char* name) {
    const char* folder = getenv("QUOVEX_FAKE_HIDRAW_SOCKETS");
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    if (folder == NULL ||
        snprintf(address.sun_path, sizeof address.sun_path, "%s/%s", folder, name) >= (int)sizeof address.sun_path) {
        errno = ENODEV;
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, (struct sockaddr*)&address, sizeof address) < 0) {
        close(fd);
        errno = ENODEV; /* as the kernel says for a node whose device is gone */
        return -1;
    }
    return fd;
}

static int open_node(int number, const char* path, int flags) {
    int (*real_open)(const char*, int, ...);
    NEXT(real_open, "open");
    const int file = real_open(path, flags & (O_ACCMODE | O_CLOEXEC));
    if (file < 0) return -1; /* the plain file's owner and mode refuse, as the node's would */
    close(file);
    char name[32];
    snprintf(name, sizeof name, "hidraw%d", number);
    const int fd = connect_to(name);
    if (fd < 0) return -1;
    if (!node_table_ready) {
        for (int i = 0; i < MAX_FDS; ++i) node_of_fd[i] = -1;
        node_table_ready = 1;
    }
    if (fd < MAX_FDS) node_of_fd[fd] = number;
    return fd;
}

static int forward_open(const char* symbol, const char* path, int flags, mode_t mode) {
    const int number = hidraw_number(path);
    if (number >= 0) return open_node(number, path, flags);
    int (*real)(const char*, int, ...);
    NEXT(real, symbol);
    return real(path, flags, mode);
}

EXPORT int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return forward_open("open", path, flags, mode);
}

EXPORT int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return forward_open("open64", path, flags, mode);
}

EXPORT int close(int fd) {
    if (node_table_ready && fd >= 0 && fd < MAX_FDS) node_of_fd[fd] = -1;
    int (*real)(int);
    NEXT(real, "close");
    return real(fd);
}

static int read_descriptor(int number, unsigned char* buffer, size_t capacity) {
    char path[128];
    snprintf(path, sizeof path, "/sys/class/hidraw/hidraw%d/device/report_descriptor", number);
    int (*real_open)(const char*, int, ...);
    NEXT(real_open, "open");
    const int fd = real_open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    const ssize_t length = read(fd, buffer, capacity);
    close(fd);
    return (int)length;
}

EXPORT int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    const int number = node_table_ready && fd >= 0 && fd < MAX_FDS ? node_of_fd[fd] : -1;
    if (number >= 0 && (request == HIDIOCGRDESCSIZE || request == HIDIOCGRDESC)) {
        unsigned char bytes[HID_MAX_DESCRIPTOR_SIZE];
        const int length = read_descriptor(number, bytes, sizeof bytes);
        if (length < 0) {
            errno = EIO;
            return -1;
        }
        if (request == HIDIOCGRDESCSIZE) {
            *(int*)argument = length;
        } else {
            struct hidraw_report_descriptor* descriptor = argument;
            if (descriptor->size > (unsigned)length) descriptor->size = (unsigned)length;
            memcpy(descriptor->value, bytes, descriptor->size);
        }
        return 0;
    }
    int (*real)(int, unsigned long, ...);
    NEXT(real, "ioctl");
    return real(fd, request, argument);
}

/* The udev monitor: the calls the program makes, on a connection to the test. */
struct udev;
struct udev_device;
struct udev_monitor {
    int fd;
};

EXPORT struct udev_monitor* udev_monitor_new_from_netlink(struct udev* context, const char* name) {
    (void)context;
    (void)name;
    struct udev_monitor* monitor = calloc(1, sizeof *monitor);
    if (monitor == NULL) return NULL;
    monitor->fd = connect_to("udev");
    if (monitor->fd < 0) {
        free(monitor);
        return NULL;
    }
    return monitor;
}

EXPORT int udev_monitor_filter_add_match_subsystem_devtype(struct udev_monitor* monitor, const char* subsystem,
                                                           const char* devtype) {
    (void)monitor;
    (void)subsystem;
    (void)devtype;
    return 0;
}

EXPORT int udev_monitor_enable_receiving(struct udev_monitor* monitor) {
    (void)monitor;
    return 0;
}

EXPORT int udev_monitor_get_fd(struct udev_monitor* monitor) { return monitor->fd; }

EXPORT struct udev_device* udev_monitor_receive_device(struct udev_monitor* monitor) {
    char events[64];
    while (recv(monitor->fd, events, sizeof events, MSG_DONTWAIT) > 0) {
    }
    return NULL; /* the program lists the keyboards again; it needs no device */
}

EXPORT struct udev_monitor* udev_monitor_unref(struct udev_monitor* monitor) {
    if (monitor != NULL) {
        close(monitor->fd);
        free(monitor);
    }
    return NULL;
}
