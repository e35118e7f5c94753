// The main window's state pictures: main_normal, main_over, main_down and
// main_disable (from which every button of the window copies its part),
// Arrow.jpg for the flip arrows, and the colour keys view's pair
// main_color0/main_color1. Each is decoded once and rendered into a surface
// the size of the window plus 100 pixels each way, shared with any other
// user of the same picture (the arrows' surface: only its top rows, which
// the arrows show); buttons point into them.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/base/skin_files.h"
#include "core/skin/skin_keys.h"
#include "gui/skin/skin_image.h"

namespace quovex::gui {

// The five pictures a main-window button of `set` takes, out of the window's
// four state surfaces.
SkinImageSet MainImageSetOf(skin::MainImageSet set, const QImage* normal, const QImage* over, const QImage* down,
                            const QImage* disable);

class MainWindowPictures {
public:
    MainWindowPictures() = default;
    MainWindowPictures(const MainWindowPictures&) = delete;
    MainWindowPictures& operator=(const MainWindowPictures&) = delete;
    ~MainWindowPictures();

    // Loads and renders every picture. The flip arrows' surface holds only
    // the top `arrow_rows` rows of Arrow.jpg, which are all the arrows show.
    // False, with `error` naming the first picture that is missing or cannot
    // be decoded: the window cannot be shown without them.
    bool Load(const std::filesystem::path& program_folder, const QSize& client_size, int arrow_rows, QString* error);

    // The five pictures a main-window button takes for `set`.
    SkinImageSet Set(skin::MainImageSet set) const;

    // The flip view's copy of the normal picture (FLIP_0's picture while the
    // second view is on): the room between the flip handles shows the flip
    // view's buttons instead of F1 to F4; `over` lights them as hovered.
    // `area` is FLIP_0's rectangle, `buttons` the flip view buttons'. Only the
    // second view shows the copies, so they are rendered the first time it is
    // turned on (RenderFlipView); until then FlipView() and FlipViewOver()
    // point to empty pictures that are filled in place.
    void SetFlipView(const QRect& area, const std::vector<QRect>& buttons);
    void RenderFlipView();
    const QImage* FlipView() const { return &flip_view_; }
    const QImage* FlipViewOver() const { return &flip_view_over_; }

    const QImage* Normal() const { return &surfaces_[kNormal]; }
    const QImage* Disable() const { return &surfaces_[kDisable]; }
    const QImage* Over() const { return &surfaces_[kOver]; }
    const QImage* Arrow() const { return &surfaces_[kArrow]; }
    // A surface by the picture's file name ("main_color1.jpg"); null for a name
    // the window does not load.
    const QImage* Surface(std::string_view file_name) const;

private:
    enum Picture { kNormal, kOver, kDown, kDisable, kArrow, kColour0, kColour1, kPictureCount };
    // clang-format off
    static constexpr std::array<std::string_view, kPictureCount> kFileNames = {
        skin::main_images::kNormal, skin::main_images::kOver,    skin::main_images::kDown,
        skin::main_images::kDisable, skin::main_images::kArrow,  skin::main_images::kColour0,
        skin::main_images::kColour1};

    // The window's first frame shows all of the normal picture (it is also
    // the background); of the others only a few buttons' parts, if any, so
    // their rows are decoded when a button first shows them.
    static constexpr bool ShownInFirstFrame(Picture picture) { return picture == kNormal; }

    std::array<QImage, kPictureCount> surfaces_;
    QRect flip_area_;
    std::vector<QRect> flip_buttons_;
    QImage flip_view_;
    QImage flip_view_over_;
};
// clang-format on

}  // namespace quovex::gui
