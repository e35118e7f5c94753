/*
 * Builds and runs the main window's lighting panel. Impl owns the skin layout, pictures, controls,
 * panel view, lighting context, key view, preview, progress picture and reload timer, and the
 * lighting operations are reached through its members. Initialise must run once, after
 * construction: it seeds presets, loads pictures, creates and sets up controls, connects their
 * signals and shows the pre-read state. After that, the panel follows the window's visibility
 * through an event filter. The hooks and the connections capture the Impl pointer, so they must
 * not be used after the panel is destroyed.
 */
#include "gui/lighting/lighting_panel_widgets.h"

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

#include "core/base/skin_files.h"
#include "core/lighting/key_colour_operations.h"
#include "core/lighting/lighting_load.h"
#include "core/lighting/lighting_operations.h"
#include "core/lighting/lighting_panel.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/lighting_panel_input.h"
#include "core/lighting/lighting_skin_texts.h"
#include "core/lighting/preset_files.h"
#include "core/model/profile_image.h"
#include "core/profiles/profile_switch.h"
#include "gui/lighting/apply_progress.h"
#include "gui/lighting/lighting_preview.h"
#include "gui/lighting/lighting_timers.h"
#include "gui/lighting/panel_controls.h"
#include "gui/lighting/panel_pictures.h"
#include "gui/lighting/panel_view.h"
#include "gui/skin/shared_skin_surface.h"
#include "gui/skin/skin_image.h"

namespace quovex::gui {

namespace {

namespace lc = lighting_control;

// The texts the colour popup and the RGB boxes show by themselves, in the
// program's two languages (0 Chinese, 1 English).
struct WidgetTexts {
    QString other_colour;
    QString integer_refused;
};
// Language 0 gets the Chinese texts; any other number gets the English ones.
WidgetTexts WidgetTextsFor(int language) {
    if (language == 0) return {QStringLiteral("其他..."), QStringLiteral("请输入一个整数。")};
    return {QStringLiteral("Other..."), QStringLiteral("Please enter an integer.")};
}

Rgb ToRgb(const QColor& colour) {
    // The colour is converted to RGB first, so colours given in another colour model still yield
    // their red, green and blue components.
    const QColor rgb = colour.toRgb();
    return Rgb{static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()), static_cast<uint8_t>(rgb.blue())};
}

}  // namespace

// The members are built in declaration order, and later ones take references to earlier ones: the
// controls need skin_file, the view needs pictures and controls, and the preview needs the
// lighting state. Reordering the fields breaks this.
struct LightingPanelWidgets::Impl {
    Impl(QWidget& window, ApplicationContext& app, KeyboardPictureView& keys)
        : window(window),
          app(app),
          keys(keys),
          skin_file(app.Paths().main_skin.ini_path),
          controls(window, skin_file),
          view(controls, pictures, keys),
          lighting(app.Commands(), view, app.Paths().profile_folder, app.Paths().main_skin.image_folder),
          key_view(view, app.Working(), app.Texts()),
          preview(lighting.state, keys) {
        view.SetPreview(&preview);
        lighting.history = &app.History();
        reload_timer.setObjectName(QStringLiteral("Timer%1").arg(lighting_timer::kLightingReloadId));
        // Single-shot, so each LightingChangedOnKeyboard restarts the wait, and a burst of changes
        // causes one reload after the last.
        reload_timer.setSingleShot(true);
    }

    int CurrentProfile() const { return app.Keyboard().CachedProfile(); }

    // The profile switch that turning the lighting view on starts with: the
    // keyboard's current on-board profile once more (refused while the key
    // assignment dialog is open).
    bool ReapplyCurrentProfile() {
        ProfileServices& services = app.Profiles();
        // Only a result of 1 counts as success.
        return SwitchProfile(services, services.CurrentProfile()) == 1;
    }

    // The preview runs only while the window is shown and the lighting view is on; either becoming
    // false stops it.
    void UpdatePreview() { preview.SetRunning(window_shown && lighting.state.lighting_view); }

    void SeedPresets() {
        // A failed seeding is only logged; start-up goes on.
        if (!SeedColourPresets(app.Paths().profile_folder, app.Paths().main_skin.image_folder)) {
            app.Log().WriteLine("the colour presets could not be written to " + app.Paths().profile_folder.string());
        }
    }

    ~Impl() {
        // This runs before the members are destroyed, so each state surface still exists when it
        // is handed to ForgetDeferredSkinSurface.
        for (const QImage& surface : state_surfaces) ForgetDeferredSkinSurface(surface);
    }

    void LoadPictures() {
        pictures.Load(app.Paths().main_skin.image_folder);
        for (const std::string& name : pictures.Missing()) {
            app.Log().WriteLine("lighting panel picture missing or unreadable: " + name);
        }
    }

    // The report-rate buttons draw from their own copy of the main window's
    // state pictures, so that the panel depends on no surface of the window;
    // the copies share the window's pixels.
    SkinImageSet RenderReportRateImages() {
        const std::filesystem::path& program_folder = app.Paths().program_folder;
        const std::array<std::string_view, 4> names = {skin::main_images::kNormal, skin::main_images::kOver,
                                                       skin::main_images::kDown, skin::main_images::kDisable};
        // Index 0 is the normal picture, loaded now; indexes 1..3 are deferred.
        for (size_t i = 0; i < names.size(); ++i) {
            // The normal picture shows with the panel; the others when a button first shows them.
            const std::filesystem::path name = skin::StateImageName(names[i]);
            const QSize client = window.size();
            if (i == 0) {
                state_surfaces[i] = SharedSkinSurface(program_folder, name, client);
            } else {
                DeferSkinSurface(state_surfaces[i], program_folder, name, client);
            }
        }
        const QImage* normal = &state_surfaces[0];
        // The returned set points into state_surfaces, with the normal picture used twice, first
        // and fourth. These pointers stay valid only while Impl lives.
        return {normal, &state_surfaces[1], &state_surfaces[2], normal, &state_surfaces[3]};
    }

    // InitLightingPanel: sliders, labels, colour buttons, progress picture.
    void InitialiseControls() {
        const int language = LanguageNumber(lighting.language_file);
        for (PictureSlider* slider : controls.Sliders()) slider->SetRange(0, lc::kHighestSliderPosition);
        view.SetSliderTrack(lc::kBrightnessSlider, lighting_picture::BrightnessTrack(lc::kHighestSliderPosition));
        // The speed track is drawn for the middle position, half the highest slider position.
        view.SetSliderTrack(lc::kSpeedSlider, lighting_picture::SpeedTrack(lc::kHighestSliderPosition / 2));
        // The labels are replaced only when ReadPanelLabels yields some.
        if (const auto labels = ReadPanelLabels(lighting.main_skin, language)) controls.SetLabels(*labels);

        const WidgetTexts texts = WidgetTextsFor(language);
        for (ColourButton* button : controls.ColourButtons()) button->Popup().SetOtherText(texts.other_colour);
        for (IntegerEdit* box : controls.RgbBoxes()) box->SetRefusalText(texts.integer_refused);
        // Until this runs, progress is null and ShowApplyProgress does nothing.
        progress = std::make_unique<ApplyProgress>(*controls.Picture(lc::kProgress), pictures);
    }

    // Every connection uses owner as the context object, so it ends when the panel is destroyed.
    // Pictures that are not clickable get no connection.
    void ConnectControls(LightingPanelWidgets& owner) {
        for (ClickablePicture* picture : controls.Pictures()) {
            if (!picture->IsClickable()) continue;
            QObject::connect(picture, &ClickablePicture::Clicked, &owner, [this](int id) { ControlClicked(id); });
        }
        for (CPngButton* button : controls.ReportRateButtons()) {
            const int id = button->ControlId();
            QObject::connect(button, &QAbstractButton::clicked, &owner, [this, id] { ControlClicked(id); });
        }
        for (PictureSlider* slider : controls.Sliders()) {
            QObject::connect(slider, &PictureSlider::PositionPosted, &owner,
                             [this](int id, int position) { LightingSliderMoved(lighting, id, position); });
        }
        for (ColourButton* button : controls.ColourButtons()) {
            QObject::connect(button, &ColourButton::ColourChosen, &owner, [this](int id, const QColor& colour) {
                LightingColourChosen(lighting, id, ToRgb(colour));
            });
        }
        for (IntegerEdit* box : controls.RgbBoxes()) {
            // The signal's arguments are ignored: any edited box causes all boxes to be read
            // again.
            QObject::connect(box, &IntegerEdit::ValueEdited, &owner, [this](int, int) { RgbBoxesEdited(); });
        }
        QObject::connect(&controls.EffectList(), &QComboBox::currentIndexChanged, &owner,
                         [this](int index) { SelectLightingMode(lighting, index); });
        QObject::connect(&controls.PresetList(), &QComboBox::currentIndexChanged, &owner,
                         [this](int index) { SelectPreset(lighting, index); });
        QObject::connect(controls.PresetList().lineEdit(), &QLineEdit::textEdited, &owner,
                         [this](const QString& text) { RenamePreset(lighting, text.toStdString()); });
        QObject::connect(&reload_timer, &QTimer::timeout, &owner, [this] { ReloadAfterKeyboardChange(); });
    }

    void ControlClicked(int control_id) {
        LightingControlClicked(lighting, control_id, [this] { return ReapplyCurrentProfile(); });
        UpdatePreview();
    }

    void RgbBoxesEdited() {
        // Boxes missing from the control list leave their component at 0.
        std::array<int, 3> values{};
        const std::vector<IntegerEdit*>& boxes = controls.RgbBoxes();
        for (size_t i = 0; i < values.size() && i < boxes.size(); ++i) values[i] = boxes[i]->Value();
        RgbBoxChanged(lighting, values);
    }

    // Timer 1051.
    void ReloadAfterKeyboardChange() {
        // Reloads the lighting from the keyboard, then redraws the panel and the preview state.
        LoadLighting(lighting);
        RefreshLightingPanel(lighting);
        UpdatePreview();
    }

    QWidget& window;
    ApplicationContext& app;
    KeyboardPictureView& keys;
    skin::SkinLayoutFile skin_file;
    PanelPictures pictures;
    PanelControls controls;
    PanelView view;
    LightingContext lighting;
    KeyView key_view;
    LightingPreview preview;
    std::unique_ptr<ApplyProgress> progress;
    std::array<QImage, 4> state_surfaces;
    QTimer reload_timer;
    // A QPointer becomes null if the window is destroyed first, so the destructor removes the
    // filter only from a live window.
    QPointer<QWidget> watched_window;  // set once the panel follows the window's show and hide
    bool window_shown = false;
    // Stays 0 or 1, because SetGKeyBank refuses other values.
    int bank = 0;
};

LightingPanelWidgets::LightingPanelWidgets(QWidget& window, ApplicationContext& app, KeyboardPictureView& keys)
    : impl_(std::make_unique<Impl>(window, app, keys)) {}

LightingPanelWidgets::~LightingPanelWidgets() {
    if (impl_->watched_window) impl_->watched_window->removeEventFilter(this);
}

void LightingPanelWidgets::Initialise() {
    Impl& impl = *impl_;
    impl.SeedPresets();
    impl.LoadPictures();
    // The report-rate images must exist before Create places the buttons that draw from them.
    // Setup and connections come after, because they need the created controls.
    impl.controls.Create(impl.RenderReportRateImages());
    impl.InitialiseControls();
    impl.ConnectControls(*this);

    // Before the keyboard is read the panel shows no mode: the switch as the
    // user left it, the mode's controls hidden.
    impl.lighting.state.lighting_view = impl.lighting.presets.ReadLightingView();
    RefreshLightingPanel(impl.lighting);

    // A minimised window counts as hidden. The state is read before the filter is installed, and
    // from then on it follows the window's events.
    impl.window_shown = impl.window.isVisible() && !impl.window.isMinimized();
    impl.window.installEventFilter(this);
    impl.watched_window = &impl.window;
    impl.UpdatePreview();
}

LightingHooks LightingPanelWidgets::Hooks() {
    Impl* impl = impl_.get();
    LightingHooks hooks;
    // Each hook captures the raw Impl pointer, so the hooks may run only while this panel exists.
    hooks.seed_colour_presets = [impl] { impl->SeedPresets(); };
    hooks.take_lighting_profile = [impl](int profile) {
        TakeLightingProfile(impl->lighting, profile);
        impl->UpdatePreview();
    };
    hooks.reload_after_profile_sync = [impl](int profile) {
        // The profile index is set only for an on-board profile; the presets are reloaded in every
        // case.
        if (IsOnBoardProfile(profile)) SetLightingProfileIndex(impl->lighting, profile);
        LoadLightingWithPresets(impl->lighting);
        RefreshLightingPanel(impl->lighting);
        impl->UpdatePreview();
    };
    return hooks;
}

bool LightingPanelWidgets::KeyButtonClicked(int control_id) {
    Impl& impl = *impl_;
    const KeyClickResult result =
        LightingKeyButtonClicked(impl.lighting, impl.key_view, control_id, impl.CurrentProfile(), impl.bank);
    // Every result other than kOpenAssignment means the lighting handled the click.
    return result != KeyClickResult::kOpenAssignment;
}

void LightingPanelWidgets::KeyViewSwitchClicked() {
    Impl& impl = *impl_;
    impl.key_view.ToggleKeyView(impl.CurrentProfile(), impl.bank);
    // The application flag records 1 for the colour keys view and 0 otherwise.
    impl.app.Flags().key_view.store(impl.key_view.ColourKeysView() ? 1 : 0);
}

void LightingPanelWidgets::ResetKeyView() {
    Impl& impl = *impl_;
    impl.key_view.ResetKeyView(impl.CurrentProfile(), impl.bank);
    impl.app.Flags().key_view.store(0);
}

void LightingPanelWidgets::RefreshKeyView() {
    Impl& impl = *impl_;
    impl.key_view.RefreshKeyView(impl.CurrentProfile(), impl.bank);
}

void LightingPanelWidgets::SetGKeyBank(int bank) {
    Impl& impl = *impl_;
    if (bank != 0 && bank != 1) return;
    impl.bank = bank;
    // Only the colour keys view shows bank-dependent flags, so only it is redrawn.
    if (impl.key_view.ColourKeysView()) impl.key_view.RefreshKeyView(impl.CurrentProfile(), impl.bank);
}

void LightingPanelWidgets::RestoreDefaults() {
    Impl& impl = *impl_;
    // Outside the lighting view, defaults leave the lighting untouched.
    if (impl.lighting.state.lighting_view) RestoreLightingDefaults(impl.lighting);
}

void LightingPanelWidgets::ShowApplyProgress(bool shown) {
    if (impl_->progress) impl_->progress->Show(shown);
}

void LightingPanelWidgets::LightingChangedOnKeyboard() {
    impl_->reload_timer.start(lighting_timer::kLightingReloadDelay);
}

void LightingPanelWidgets::SetWindowVisible(bool visible) {
    impl_->window_shown = visible;
    impl_->UpdatePreview();
}

void LightingPanelWidgets::BackgroundPressed(int x, int y, const QImage& background) {
    PickWheelColour(impl_->lighting, x, y, [&] {
        // The wheel is part of the background picture: its pixel is what the screen shows there.
        return background.valid(x, y) ? ToRgb(background.pixelColor(x, y)) : Rgb{};
    });
}

QWidget* LightingPanelWidgets::Control(int control_id) const { return impl_->controls.Control(control_id); }

bool LightingPanelWidgets::PreviewRunning() const { return impl_->preview.Running(); }

LightingContext& LightingPanelWidgets::Lighting() { return impl_->lighting; }

KeyView& LightingPanelWidgets::Keys() { return impl_->key_view; }

// Show, hide and window-state changes recompute visibility, with minimised counted as hidden.
// Every event is still passed on, so the filter never consumes one.
bool LightingPanelWidgets::eventFilter(QObject* watched, QEvent* event) {
    Impl& impl = *impl_;
    if (watched == &impl.window) {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::WindowStateChange:
                SetWindowVisible(impl.window.isVisible() && !impl.window.isMinimized());
                break;
            default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quovex::gui
