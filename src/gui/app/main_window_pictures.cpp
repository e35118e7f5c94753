#include "app/main_window_pictures.h"

#include "skin/skin_files.h"

namespace quovex::gui {

bool MainWindowPictures::Load(const std::filesystem::path& program_folder, const QSize& client_size,
                              QString* error) {
    for (int picture = 0; picture < kPictureCount; ++picture) {
        const std::filesystem::path name = skin::StateImageName(kFileNames[picture]);
        const SkinImage image = LoadSkinImage(program_folder, name);
        if (!image.IsDecoded()) {
            if (error != nullptr) {
                *error = QStringLiteral("cannot read the skin picture %1")
                             .arg(QString::fromStdString((program_folder / name).string()));
            }
            return false;
        }
        surfaces_[picture] = RenderSkinImage(image, client_size);
    }
    return true;
}

SkinImageSet MainImageSetOf(skin::MainImageSet set, const QImage* normal, const QImage* over, const QImage* down,
                            const QImage* disable) {
    switch (set) {
        case skin::MainImageSet::kToggle: return {normal, over, down, normal, disable};
        case skin::MainImageSet::kCommand: return {normal, over, down, normal, normal};
        case skin::MainImageSet::kApply: return {normal, over, down, disable, normal};
        case skin::MainImageSet::kLink: return {normal, over, disable, normal, normal};
        case skin::MainImageSet::kIndicator: return {normal, normal, normal, normal, over};
        case skin::MainImageSet::kFlipArea: return {normal, normal, normal, normal, disable};
        case skin::MainImageSet::kStatic: return SkinImageSet::All(normal);
    }
    return SkinImageSet::All(normal);
}

SkinImageSet MainWindowPictures::Set(skin::MainImageSet set) const {
    return MainImageSetOf(set, &surfaces_[kNormal], &surfaces_[kOver], &surfaces_[kDown], &surfaces_[kDisable]);
}

const QImage* MainWindowPictures::Surface(std::string_view file_name) const {
    for (int picture = 0; picture < kPictureCount; ++picture) {
        if (kFileNames[picture] == file_name) return &surfaces_[picture];
    }
    return nullptr;
}

}  // namespace quovex::gui
