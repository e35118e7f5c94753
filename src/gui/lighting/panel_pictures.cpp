/*
 * Loads every picture the lighting panel can show from one folder into a cache keyed by file name,
 * and keeps the names that failed to load. FileNames lists them in a fixed order: the view and
 * multi-colour pictures, each swatch's two looks, each direction pair's four, each tool's two, the
 * progress frames, then one brightness and one speed track per slider position.
 */
#include "gui/lighting/panel_pictures.h"

#include "core/lighting/lighting_panel_controls.h"

namespace quovex::gui {

std::vector<std::string> PanelPictures::FileNames() {
    namespace pictures = lighting_picture;
    std::vector<std::string> names = {std::string(pictures::kViewOff), std::string(pictures::kViewOn),
                                      std::string(pictures::kMultiColourOff), std::string(pictures::kMultiColourOn)};
    for (const auto& swatch : pictures::kSwatches) {
        names.emplace_back(swatch.plain);
        names.emplace_back(swatch.chosen);
    }
    for (const auto& pair : pictures::kDirectionPairs) {
        for (const std::string_view name :
             {pair.first_released, pair.first_pressed, pair.second_released, pair.second_pressed}) {
            names.emplace_back(name);
        }
    }
    for (const auto& tool : pictures::kTools) {
        names.emplace_back(tool.released);
        names.emplace_back(tool.pressed);
    }
    for (int frame = 0; frame < pictures::kProgressFrames; ++frame) names.push_back(pictures::ProgressFrame(frame));
    // Inclusive: positions 0 to kHighestSliderPosition, so there are kHighestSliderPosition + 1
    // tracks of each kind.
    for (int position = 0; position <= lighting_control::kHighestSliderPosition; ++position) {
        names.push_back(pictures::BrightnessTrack(position));
        names.push_back(pictures::SpeedTrack(position));
    }
    return names;
}

void PanelPictures::Load(const std::filesystem::path& folder) {
    // A reload starts empty, so pictures and missing names from an earlier folder do not linger.
    pictures_.clear();
    missing_.clear();
    for (const std::string& name : FileNames()) {
        QPixmap picture;
        // A file that cannot be loaded is recorded as missing and left out of the cache.
        if (!picture.load(QString::fromStdString((folder / name).string()))) {
            missing_.push_back(name);
            continue;
        }
        pictures_.insert(QString::fromStdString(name), picture);
    }
}

QPixmap PanelPictures::Get(std::string_view file_name) const {
    // A name that was never loaded gives a null QPixmap.
    return pictures_.value(QString::fromUtf8(file_name.data(), static_cast<qsizetype>(file_name.size())));
}

}  // namespace quovex::gui
