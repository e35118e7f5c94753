// State surfaces shared between their users and rendered when first shown:
// a window's skin pictures cost decoding and memory once, and only once a
// button draws from them.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <filesystem>

#include "gui/skin/skin_image.h"

namespace quovex::gui {

// The state surface of program folder + `name` for a client area of
// `client_size`, as DecodeSkinSurface gives it, decoded and
// rendered once per process: every caller gets a copy that shares the one
// rendering's pixels (a QImage copies its pixels only when written to). A
// picture file that changed on disk is decoded again. `decoded`, when given,
// tells whether the picture could be decoded. GUI thread only.
QImage SharedSkinSurface(const std::filesystem::path& program_folder, const std::filesystem::path& name,
                         const QSize& client_size, bool* decoded = nullptr);

// The picture program folder + `name` itself, read from its shared state
// surface for a client area of the picture's own size: the pixels decoding
// the file gives, without a second decoding or a second copy in memory (the
// image refers to the surface's pixels and keeps them alive). Only for an
// opaque picture (a colour JPEG), which the surface holds as it is; null for
// any other, or when the file cannot be read, and the caller decodes the file
// itself. GUI thread only.
QImage SharedSkinPicture(const std::filesystem::path& program_folder, const std::filesystem::path& name);

// Shared state surfaces whose rows are decoded the first time a button draws
// from them, so that the parts of the pictures a window's first frame does
// not show (hovered, pressed, disabled, the colour keys view) cost neither
// decoding nor memory until they are shown. `surface` is at once the shared
// surface of program folder + `name` for `client_size`, of its full size and
// without alpha; its pixels are right in the rows that were drawn from (or
// all of them, where the picture is not a colour JPEG as wide as the
// surface at most: that one is decoded at once). Whoever reads the pixels
// first asks for the rows (RenderDeferredSkinSurface). The owner forgets the
// surface before it goes away. GUI thread only.
void DeferSkinSurface(QImage& surface, const std::filesystem::path& program_folder, const std::filesystem::path& name,
                      const QSize& client_size);
void ForgetDeferredSkinSurface(const QImage& surface);
// Decodes the rows of `area` in `surface` where they are not yet (and, after
// a few such bands, the rest of it).
void RenderDeferredSkinSurface(const QImage* surface, const QRect& area);
// Whether `surface` is opaque and covers `wanted`.
bool SkinSurfaceCovers(const QImage* surface, const QRect& wanted);

}  // namespace quovex::gui
