// Window-sized surfaces in memory that is quick to fill.
//
// Fresh memory costs the kernel one page fault per 4 KiB page the first time
// it is written. For the window's state surfaces, several MiB each and filled
// while the window is built, those faults are a large part of the start-up.
// A surface of 2 MiB or more is therefore mapped on a 2 MiB boundary with its
// whole 2 MiB stretches advised to be backed by huge pages (one fault each),
// and its remainder filled in by one call instead of page by page. The surface
// takes no more memory than a plain QImage of its size.
#pragma once

#include <QImage>
#include <QSize>

namespace quovex::gui {

// An uninitialised Format_RGB32 image of `size`; copies share its pixels and
// the memory goes back to the system with the last of them.
QImage NewSurfaceImage(const QSize& size);

// The same, for a surface of which only some rows may ever be written: its
// memory is taken page by page as rows are first written.
QImage NewUntouchedSurfaceImage(const QSize& size);

}  // namespace quovex::gui
