#include "gui/skin/surface_memory.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace quovex::gui {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = 4096;

size_t RoundUp(size_t value, size_t step) { return (value + step - 1) / step * step; }

struct Mapping {
    void* address;
    size_t length;
};

void Unmap(void* info) {
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

QImage MappedImage(uint8_t* start, size_t length, const QSize& size) {
    return QImage(start, size.width(), size.height(), static_cast<qsizetype>(size.width()) * 4, QImage::Format_RGB32,
                  Unmap, new Mapping{start, length});
}

}  // namespace

QImage NewSurfaceImage(const QSize& size) {
    if (size.isEmpty()) return QImage(size, QImage::Format_RGB32);
    const size_t bytes_per_line = static_cast<size_t>(size.width()) * 4;
    const size_t bytes = bytes_per_line * static_cast<size_t>(size.height());
    if (bytes < kHugePage) return QImage(size, QImage::Format_RGB32);

    // Mapped with room to start on a 2 MiB boundary; what lies before the
    // start and after the last page is given back at once.
    const size_t length = RoundUp(bytes, kPage);
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return QImage(size, QImage::Format_RGB32);
    auto* raw = static_cast<uint8_t*>(mapped);
    auto* start = reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(raw), kHugePage));
    if (start != raw) munmap(raw, static_cast<size_t>(start - raw));
    const size_t after = static_cast<size_t>(raw + length + kHugePage - (start + length));
    if (after > 0) munmap(start + length, after);

    // Advice only: where the kernel declines, the pages fault in one by one as before.
    const size_t huge_part = bytes / kHugePage * kHugePage;
    madvise(start, huge_part, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    if (length > huge_part) madvise(start + huge_part, length - huge_part, MADV_POPULATE_WRITE);
#endif
    return MappedImage(start, length, size);
}

QImage NewUntouchedSurfaceImage(const QSize& size) {
    if (size.isEmpty()) return QImage(size, QImage::Format_RGB32);
    // A mapping of its own: pages nobody writes stay unallocated, wherever
    // malloc would have put a block of this size.
    const size_t length = RoundUp(static_cast<size_t>(size.width()) * 4 * static_cast<size_t>(size.height()), kPage);
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return QImage(size, QImage::Format_RGB32);
    return MappedImage(static_cast<uint8_t*>(mapped), length, size);
}

}  // namespace quovex::gui
