// A lighting panel view for tests: keeps what each control shows now (for
// assertions on the end state) and a log of every call in order (for
// assertions on sequences such as "reset, then paint").
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/lighting/lighting_panel_view.h"

namespace quovex::test_support {

// Each view call is recorded twice: the latest state per control goes in maps, and a text line
// goes in calls_, except SetKeyFrameColour, which is only counted. There is no lock, so calls and
// reads must happen on one thread.
class RecordingLightingView : public LightingPanelView {
public:
    // A position of -1 and an empty track mean the value was never set. SliderOf returns this
    // default for unknown ids.
    struct Slider {
        int position = -1;
        std::string track;
    };

    void SetControlVisible(int control_id, bool visible) override {
        visible_[control_id] = visible;
        Log("visible " + std::to_string(control_id) + (visible ? " on" : " off"));
    }
    void SetPicture(int control_id, std::string_view picture_file) override {
        pictures_[control_id] = std::string(picture_file);
        Log("picture " + std::to_string(control_id) + " " + std::string(picture_file));
    }
    void MoveControl(int control_id, std::string_view position_key) override {
        places_[control_id] = std::string(position_key);
        Log("move " + std::to_string(control_id) + " " + std::string(position_key));
    }
    void SetButtonChecked(int control_id, bool checked) override {
        checked_[control_id] = checked;
        Log("checked " + std::to_string(control_id) + (checked ? " on" : " off"));
    }
    void SetColourButton(int control_id, Rgb colour) override {
        colours_[control_id] = colour;
        Log("colour " + std::to_string(control_id));
    }
    void SetSliderPosition(int slider_id, int position) override {
        // operator[] creates the entry with defaults, so setting only the position leaves the
        // track empty.
        sliders_[slider_id].position = position;
        Log("slider " + std::to_string(slider_id) + " " + std::to_string(position));
    }
    void SetSliderTrack(int slider_id, std::string_view picture_file) override {
        sliders_[slider_id].track = std::string(picture_file);
        Log("track " + std::to_string(slider_id) + " " + std::string(picture_file));
    }
    void SetRgbBoxes(int red, int green, int blue) override {
        rgb_boxes_ = {red, green, blue};
        Log("rgb");
    }
    void SetEffectList(std::span<const EffectListItem> items) override {
        effect_list_.assign(items.begin(), items.end());
        // A new list resets the selection to -1 even though the view never received SelectEffect.
        effect_selection_ = -1;
        Log("effect list " + std::to_string(items.size()));
    }
    void SelectEffect(int list_index) override {
        effect_selection_ = list_index;
        Log("select effect " + std::to_string(list_index));
    }
    void SetPresetList(std::span<const std::string> names) override {
        // Replacing the names leaves preset_selection_ as it was, even if it now lies past the
        // end.
        preset_list_.assign(names.begin(), names.end());
        Log("preset list");
    }
    void SelectPresetEntry(int index) override {
        preset_selection_ = index;
        Log("select preset " + std::to_string(index));
    }
    void RenamePresetEntry(int index, std::string_view name) override {
        // An index outside the list is logged but changes nothing.
        if (index >= 0 && index < static_cast<int>(preset_list_.size())) preset_list_[index] = std::string(name);
        Log("rename preset " + std::to_string(index));
    }
    void ResetKeyButtons() override {
        // Only the frame colours are cleared; key_lights_ and the frame counter stay.
        frames_.clear();
        Log("reset keys");
    }
    void RedrawKeyAssignments() override { Log("redraw assignments"); }
    // Frame colours are counted but not logged, which keeps Calls() free of one line per key.
    // FrameCalls() exposes the count.
    void SetKeyFrameColour(int control_id, Rgb colour) override {
        frames_[control_id] = colour;
        ++frame_calls_;
    }
    void SetKeyLight(int control_id, const KeyLightLook& look) override {
        key_lights_[control_id] = look;
        Log("key light " + std::to_string(control_id));
    }
    void SetKeyViewCaption(std::string_view caption) override {
        caption_ = std::string(caption);
        Log("caption");
    }
    void EnableApply() override {
        // These counters count calls, not state changes, so two EnableApply calls read as 2.
        ++apply_enabled_;
        Log("enable apply");
    }
    void RestartPreview() override {
        ++preview_restarts_;
        Log("restart preview");
    }

    // --- What the panel shows now.
    std::optional<bool> Visible(int id) const { return Find(visible_, id); }
    // An unknown id and a picture set to "" both read as "". Calls() tells them apart.
    std::string Picture(int id) const { return Find(pictures_, id).value_or(""); }
    std::string Place(int id) const { return Find(places_, id).value_or(""); }
    std::optional<bool> Checked(int id) const { return Find(checked_, id); }
    std::optional<Rgb> Colour(int id) const { return Find(colours_, id); }
    Slider SliderOf(int id) const { return Find(sliders_, id).value_or(Slider{}); }
    std::optional<std::array<int, 3>> RgbBoxes() const { return rgb_boxes_; }
    const std::vector<EffectListItem>& EffectList() const { return effect_list_; }
    int EffectSelection() const { return effect_selection_; }
    const std::vector<std::string>& PresetList() const { return preset_list_; }
    int PresetSelection() const { return preset_selection_; }
    std::optional<Rgb> Frame(int id) const { return Find(frames_, id); }
    int FrameCalls() const { return frame_calls_; }
    std::optional<KeyLightLook> KeyLight(int id) const { return Find(key_lights_, id); }
    const std::string& Caption() const { return caption_; }
    int ApplyEnabled() const { return apply_enabled_; }
    int PreviewRestarts() const { return preview_restarts_; }

    const std::vector<std::string>& Calls() const { return calls_; }
    // Only the log and the frame count are reset. The shown state is kept, so a test can check the
    // calls of a later step against the earlier state.
    void ClearCalls() {
        calls_.clear();
        frame_calls_ = 0;
    }

private:
    // Returns a copy of the stored value, or nullopt when the id was never set.
    template <typename Map>
    static std::optional<typename Map::mapped_type> Find(const Map& map, int id) {
        const auto found = map.find(id);
        if (found == map.end()) return std::nullopt;
        return found->second;
    }
    void Log(std::string call) { calls_.push_back(std::move(call)); }

    std::map<int, bool> visible_;
    std::map<int, std::string> pictures_;
    std::map<int, std::string> places_;
    std::map<int, bool> checked_;
    std::map<int, Rgb> colours_;
    std::map<int, Slider> sliders_;
    std::optional<std::array<int, 3>> rgb_boxes_;
    std::vector<EffectListItem> effect_list_;
    int effect_selection_ = -1;
    std::vector<std::string> preset_list_;
    int preset_selection_ = -1;
    std::map<int, Rgb> frames_;
    int frame_calls_ = 0;
    std::map<int, KeyLightLook> key_lights_;
    std::string caption_;
    int apply_enabled_ = 0;
    int preview_restarts_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace quovex::test_support
