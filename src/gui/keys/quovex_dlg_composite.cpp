/*
 * Runs the key assignment dialog, which edits what one key or G-key slot does on four pages chosen
 * by shown_type_: captured key, macro, media key or shortcut function. Open places the skin,
 * copies the profile's macros into macros_, reads the slot's entry and shows its page. Tab buttons
 * change shown_type_ and call ShowPage, which starts the key capture on the key page and stops it
 * elsewhere unless the recorder, sharing capture_, is recording. ApplyAssignment hands the choice
 * and edited macros to quovex::ApplyAssignment. Close clears everything, and open_count_ keeps
 * commands idle while the dialog is closed.
 */
#include "gui/keys/quovex_dlg_composite.h"

#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>

#include "core/base/skin_files.h"
#include "core/keys/shortcut_functions.h"
#include "core/model/key_tables.h"
#include "core/skin/skin_keys.h"
#include "gui/keys/action_list_delegate.h"
#include "gui/macros/macro_memory_meter.h"
#include "gui/skin/skin_palette.h"
#include "gui/skin/skin_placement.h"
#include "gui/widgets/core_text.h"
#include "gui/widgets/field_combo_box.h"

namespace quovex::gui {
namespace {

const QColor kLabelColour(228, 228, 228);
constexpr int kCaptionPointSize = 9;
// Used only for the Record button's caption; every other captioned button takes kCaptionPointSize.
constexpr int kSmallCaptionPointSize = 8;

// The captions and labels by text key.
struct DialogText {
    // LoadTexts skips any entry whose id is 0.
    int control_id;
    std::string_view key;
};
// Each opening reads them anew, so a language chosen since shows at once.
constexpr DialogText kDialogTexts[] = {
    {composite::kKeyTab, "SINGLE_KEY"},
    {composite::kMacroTab, "MACRO_SETTING"},
    {composite::kMediaTab, "MULTI_MEDIA"},
    {composite::kFunctionTab, "FUNCTION_KEY"},
    {composite::kActionTop, "A_TOP"},
    {composite::kActionUp, "A_UP"},
    {composite::kActionDown, "A_DOWN"},
    {composite::kActionBottom, "A_BOTTOM"},
    {composite::kRecord, "A_RECORD"},
    {composite::kActionDelete, "A_DELETE"},
    {composite::kActionClear, "A_CLEAR"},
    {composite::kOk, "MACRO_OK"},
    {composite::kCancel, "MACRO_CANCLE"},
    {composite::kKeyPrompt, "SINGLE_STATIC"},
    {composite::kMacroNamePrompt, "MACRO_NAME_SETTING"},
    {composite::kMediaPrompt, "MEDIA_EDIT_TISHI"},
    {composite::kFunctionPrompt, "FUNCTION_TISHI"},
    {composite::kRepeatLabel, "MACRO_CYCLES"},
    {composite::kRecordDelayLabel, "RECORD_DELAY"},
};

// ShowPage shows these only on the macro page. Each id must have a control, because ShowPage uses
// the lookup without a null check.
constexpr int kMacroPageControls[] = {composite::kActionList,       composite::kMacroList,    composite::kMacroAdd,
                                      composite::kMacroDelete,      composite::kRecord,       composite::kActionDelete,
                                      composite::kActionClear,      composite::kActionTop,    composite::kActionUp,
                                      composite::kActionDown,       composite::kActionBottom, composite::kRecordDelay,
                                      composite::kRecordDelayLabel, composite::kRepeatCount,  composite::kRepeatLabel,
                                      composite::kMacroNamePrompt,  composite::kMemoryMeter};

// Every id from kRecord through kActionBottom counts, so the record and action buttons must keep
// their ids in that range. PlaceControls gives these buttons the macro page's pictures.
bool IsMacroButton(int control_id) {
    return control_id == composite::kMacroAdd || control_id == composite::kMacroDelete ||
           (control_id >= composite::kRecord && control_id <= composite::kActionBottom);
}

// The label is made translucent so the page picture behind it shows through, and its text is drawn
// in kLabelColour.
void StyleLabel(QLabel& label) {
    label.setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, kLabelColour);
    label.setPalette(palette);
}

}  // namespace

// Actions that the recorder takes through capture_ go to AddRecordedAction with their elapsed
// time, key and state.
Quovex_DlgComposite::Quovex_DlgComposite(QWidget* parent, Services services)
    : CBaseDialog(skin::SkinDialogInfoOf(skin::SkinDialog::kComposite).template_id, parent,
                  skin::SkinPathsOf(services.program_folder, skin::SkinDialog::kComposite)),
      services_(std::move(services)),
      recorder_(capture_,
                [this](int64_t elapsed, KeyCode key, uint16_t state) { AddRecordedAction(elapsed, key, state); }) {
    setWindowTitle(QStringLiteral("Key assignment"));
    CreateControls();
    // KeyCapture ends itself when the application loses the focus. This handler starts it again on
    // the key page once the focus returns, under the same conditions as showEvent.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The key page takes keys again when the program has the focus back.
        if (state == Qt::ApplicationActive && open_count_ > 0 && isVisible() && !capture_.Running() &&
            shown_type_ != ASSIGN_MACRO && shown_type_ != ASSIGN_MEDIA && shown_type_ != ASSIGN_FUNCTION) {
            StartKeyCapture();
        }
    });
}

Quovex_DlgComposite::~Quovex_DlgComposite() {
    // The recorder is stopped before the capture it takes keys through.
    recorder_.Stop();
    capture_.Stop();
}

void Quovex_DlgComposite::CreateControls() {
    const auto add_button = [this](int control_id) {
        auto* button = new CPngButton(this, control_id);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, [this, control_id] { OnCommand(control_id); });
        buttons_[control_id] = button;
        controls_[control_id] = button;
        return button;
    };
    // The page background first, so that every other control lies above it.
    add_button(composite::kPageBackground);
    for (const skin::DialogControlKey& control : skin::kCompositeKeys) {
        if (control.placement == skin::Placement::kButton && control.control_id != composite::kPageBackground)
            add_button(control.control_id);
    }
    // A disabled title button emits no clicked signal, so OnCommand never sees it.
    buttons_[composite::kTitle]->setEnabled(false);

    key_input_ = new QLineEdit(this);
    // The field is read-only; KeyCaptured and ShowPage set the key name it shows.
    key_input_->setReadOnly(true);
    key_input_->setFocusPolicy(Qt::ClickFocus);
    key_input_->setAlignment(Qt::AlignCenter);
    key_input_->setFont(QFont(QStringLiteral("Verdana"), 12));
    controls_[composite::kKeyInput] = key_input_;

    media_list_ = new QListWidget(this);
    function_list_ = new QListWidget(this);
    for (QListWidget* list : {media_list_, function_list_}) {
        list->setFont(QFont(QStringLiteral("Verdana"), 9));
        // filling_ keeps the row changes made by FillLists and ShowPage from enabling Apply; a row
        // the user picks does enable it.
        connect(list, &QListWidget::currentRowChanged, this, [this] {
            if (!filling_) SetApplyEnabled(true);
        });
    }
    controls_[composite::kMediaList] = media_list_;
    controls_[composite::kFunctionList] = function_list_;

    macro_list_ = new FieldComboBox(this, composite::kMacroList, true);
    macro_list_->setFont(QFont(QStringLiteral("Verdana"), 9));
    macro_list_->setInsertPolicy(QComboBox::NoInsert);
    // Names typed in the edit field are cut at kMaxMacroNameCharacters, and each edit goes to
    // MacroNameEdited.
    macro_list_->lineEdit()->setMaxLength(kMaxMacroNameCharacters);
    connect(macro_list_, &QComboBox::currentIndexChanged, this, &Quovex_DlgComposite::MacroSelectionChanged);
    connect(macro_list_->lineEdit(), &QLineEdit::textEdited, this, &Quovex_DlgComposite::MacroNameEdited);
    controls_[composite::kMacroList] = macro_list_;

    action_list_ = new QTableWidget(0, 3, this);
    action_list_->setFont(QFont(QStringLiteral("Verdana"), 9));
    action_list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    action_list_->setSelectionMode(QAbstractItemView::SingleSelection);
    action_list_->verticalHeader()->hide();
    action_list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    action_list_->setColumnWidth(0, 50);
    action_list_->setColumnWidth(1, 50);
    action_list_->setColumnWidth(2, 70);
    action_list_->horizontalHeader()->setStretchLastSection(true);
    action_list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Edited cells are handed to EditActionRow with their row, column and value.
    action_list_->setItemDelegate(new ActionListDelegate(
        action_list_,
        [this](int, int column) {
            // Typing a delay while recording would record the typing.
            if (column == 2) StopRecording();
        },
        [this](int row, int column, uint64_t value) { EditActionRow(row, column, value); }));
    controls_[composite::kActionList] = action_list_;

    record_delay_box_ = new QCheckBox(this);
    record_delay_box_->setFocusPolicy(Qt::NoFocus);
    connect(record_delay_box_, &QCheckBox::clicked, this, &Quovex_DlgComposite::RecordDelayClicked);
    controls_[composite::kRecordDelay] = record_delay_box_;

    repeat_count_ = new QLineEdit(this);
    repeat_count_->setMaxLength(10);
    repeat_count_->setFont(QFont(QStringLiteral("Verdana"), 10));
    connect(repeat_count_, &QLineEdit::textEdited, this, &Quovex_DlgComposite::RepeatCountEdited);
    controls_[composite::kRepeatCount] = repeat_count_;

    for (const int label_id :
         {composite::kRecordDelayLabel, composite::kRepeatLabel, composite::kPagePrompt, composite::kMacroNamePrompt,
          composite::kKeyPrompt, composite::kMediaPrompt, composite::kFunctionPrompt}) {
        auto* label = new QLabel(this);
        StyleLabel(*label);
        controls_[label_id] = label;
    }

    // The plain controls take the skin's dark fields and light text.
    for (QWidget* field : std::initializer_list<QWidget*>{key_input_, media_list_, function_list_, macro_list_,
                                                          action_list_, record_delay_box_, repeat_count_}) {
        field->setPalette(SkinPalette());
    }
    macro_list_->view()->setPalette(SkinPalette());

    meter_ = new MacroMemoryMeter(this);
    controls_[composite::kMemoryMeter] = meter_;
    // Each control carries its id as the dynamic property control_id.
    for (auto& [control_id, control] : controls_) control->setProperty("control_id", control_id);
}

QWidget* Quovex_DlgComposite::Control(int control_id) const {
    const auto found = controls_.find(control_id);
    return found == controls_.end() ? nullptr : found->second;
}

CPngButton* Quovex_DlgComposite::Button(int control_id) const {
    const auto found = buttons_.find(control_id);
    return found == buttons_.end() ? nullptr : found->second;
}

// Pictures load once per dialog. Each page's normal, over and down pictures must decode; otherwise
// page_error_ names the file and false stops Open. A failure leaves pages_loaded_ false, so the
// next Open tries every page again. Every picture is rendered at the background's size, and a page
// without a disabled picture reuses its normal one.
bool Quovex_DlgComposite::LoadPageImages() {
    if (pages_loaded_) return true;
    const QSize client = BackgroundImage().size();
    const auto& sets = skin::composite_images::kAllPages;
    for (int page = 0; page < kPageCount; ++page) {
        const skin::composite_images::PageSet& set = sets[static_cast<size_t>(page)];
        const auto load = [&](std::string_view name, QImage& into) {
            const SkinImage image = LoadSkinImage(services_.program_folder, skin::StateImageName(name));
            if (!image.IsDecoded()) return false;
            into = RenderSkinImage(image, client);
            return true;
        };
        PagePictures& pictures = pages_[static_cast<size_t>(page)];
        for (const auto& [name, into] : {std::pair{set.normal, &pictures.normal}, std::pair{set.over, &pictures.over},
                                         std::pair{set.down, &pictures.down}}) {
            if (!load(name, *into)) {
                page_error_ = QStringLiteral("cannot load the skin picture %1").arg(Q(std::string(name)));
                return false;
            }
        }
        if (set.disable.empty()) {
            pictures.disabled = pictures.normal;
        } else if (!load(set.disable, pictures.disabled)) {
            page_error_ = QStringLiteral("cannot load the skin picture %1").arg(Q(std::string(set.disable)));
            return false;
        }
    }
    pages_loaded_ = true;
    return true;
}

void Quovex_DlgComposite::PlaceControls() {
    const skin::SkinLayoutFile& skin_file = SkinFile();
    for (const skin::DialogControlKey& control : skin::kCompositeKeys) {
        if (control.placement == skin::Placement::kButton) {
            // The macro buttons take the macro page's pictures, or the macro-only page's for a
            // macro-only target; every other button takes the key page's. Open runs this each time
            // because the target can change.
            const PagePictures& pictures =
                pages_[IsMacroButton(control.control_id) ? (target_.macro_only ? kMacroOnlyPage : kMacroPage)
                                                         : kKeyPage];
            ReadSkinButton(*buttons_.at(control.control_id), skin_file, skin::kSectionButtons, control.key,
                           pictures.Buttons());
        } else if (QWidget* widget = Control(control.control_id)) {
            ReadSkinRect(*widget, skin_file, skin::kSectionButtons, control.key);
        }
    }
    // The meter sits under the repeat count, as wide as it, down to the action list's bottom.
    const skin::SkinRect repeat = skin_file.ButtonRect("FUNC_MACRO_CYCLES");
    const skin::SkinRect actions = skin_file.ButtonRect("FUNC_MACRO_LIST2");
    // Example: a repeat field at y 100 with height 20 and an action list at y 150 with height 200
    // give top 132 and height max(40, 350 − 132) = 218. The meter is never less than 40 pixels
    // high.
    const int top = repeat.y + repeat.h + 12;
    meter_->setGeometry(repeat.x, top, repeat.w, std::max(40, actions.y + actions.h - top));
    buttons_.at(composite::kPageBackground)->lower();
}

// Each caption goes to a button or, failing that, a label; other controls are left alone. The page
// prompt is a QLabel made in CreateControls, so the cast holds. The action list's headers come
// from services_.texts, the other texts from the language file.
void Quovex_DlgComposite::LoadTexts() {
    const auto text_of = [this](std::string_view key) { return Q(ReadText(services_.language_file, key)); };
    for (const DialogText& text : kDialogTexts) {
        if (text.control_id == 0) continue;
        const QString caption = text_of(text.key);
        if (CPngButton* button = Button(text.control_id)) {
            button->setText(caption);
        } else if (auto* label = qobject_cast<QLabel*>(Control(text.control_id))) {
            label->setText(caption);
        }
    }
    auto* page_prompt = static_cast<QLabel*>(Control(composite::kPagePrompt));
    page_prompt->setText(text_of(target_.macro_only ? "MACRO_EDIT_TISHI" : "KEY_SETTING_TISHI"));
    buttons_.at(composite::kClear)->SetTooltip(text_of("COMPOSITE_PROMPT_CLEAR"), true);
    buttons_.at(composite::kOnScreenKeyboard)->SetTooltip(text_of("COMPOSITE_PROMPT_OSK"), true);
    action_list_->setHorizontalHeaderLabels({Q(services_.texts.Text("MACRO_KEYS_TISHI")),
                                             Q(services_.texts.Text("MACRO_ACTION_TISHI")),
                                             Q(services_.texts.Text("MACRO_DELAY_MS"))});
    // A macro-only target shows its disabled tabs and Clear with no caption.
    if (target_.macro_only) {
        for (const int id : {composite::kKeyTab, composite::kMediaTab, composite::kFunctionTab, composite::kClear})
            buttons_.at(id)->setText(QString());
    }
}

void Quovex_DlgComposite::FillLists() {
    // filling_ stays set until every list is filled, so the row changes made here do not enable
    // Apply.
    filling_ = true;
    media_list_->clear();
    for (const MediaKey& media : kMediaKeys) media_list_->addItem(Q(KeyName(media.code, services_.texts)));
    media_list_->setCurrentRow(0);
    function_list_->clear();
    for (int i = 0; i < kShortcutFunctionCount; ++i)
        function_list_->addItem(Q(ShortcutFunctionName(i, services_.texts)));
    function_list_->setCurrentRow(0);
    repeat_count_->setText(QStringLiteral("1"));

    macros_.clear();
    {
        // The macros are copied under the lock and edited as a copy. The working profile sees the
        // edits only through ApplyAssignment.
        auto lock = services_.working.Lock();
        macros_ = services_.working.Macros();
    }
    // The copied macros are the profile's own, so none of them counts as new.
    for (MacroRecord& macro : macros_) macro.new_mark = 0;
    macro_list_->clear();
    for (const MacroRecord& macro : macros_)
        macro_list_->addItem(QString::fromStdU16String(std::u16string(MacroName(macro))));
    // No macro is selected until ShowPage picks one.
    macro_list_->setCurrentIndex(-1);
    current_macro_.reset();
    rows_.clear();
    filling_ = false;
    ShowMacroActions();
}

void Quovex_DlgComposite::ReadTargetEntry() {
    profile_ = services_.current_profile();
    // While the profile is not on-board the entry stays zero: type 0, which gives the key page
    // showing the default, with value 0.
    KeyEntry entry{};
    if (IsOnBoardProfile(profile_)) {
        auto lock = services_.working.Lock();
        entry = services_.working.Entry(EntryIndex(profile_, target_.slot));
    }
    shown_type_ = entry.type;
    entry_value_ = entry.value;
    // A macro-only target always opens the macro page, with the other tabs and Clear disabled and
    // their prompts hidden.
    if (target_.macro_only) {
        shown_type_ = ASSIGN_MACRO;
        for (const int id : {composite::kKeyTab, composite::kMediaTab, composite::kFunctionTab, composite::kClear})
            buttons_.at(id)->setEnabled(false);
        for (const int id : {composite::kKeyPrompt, composite::kMediaPrompt, composite::kFunctionPrompt})
            Control(id)->hide();
    }
}

bool Quovex_DlgComposite::Open(const KeyAssignmentTarget& target, const QRect& button_rect) {
    // The target is set first because PlaceControls and LoadTexts read whether it is macro-only. A
    // failed init or picture load returns false before anything is shown.
    target_ = target;
    if (!OnInitDialog() || !LoadPageImages()) return false;
    PlaceControls();
    for (CPngButton* button : {buttons_.at(composite::kKeyTab), buttons_.at(composite::kMacroTab),
                               buttons_.at(composite::kMediaTab), buttons_.at(composite::kFunctionTab)}) {
        button->setEnabled(true);
    }
    // The record delay setting is read and written back. record_delay_ holds WriteRecordDelay's
    // result, and the box is checked only when that is 1.
    record_delay_ = services_.settings.WriteRecordDelay(
        services_.texts.Text("MACRO_ACTION_RECORD_DELAY"),
        services_.settings.ReadRecordDelay(services_.texts.Text("MACRO_ACTION_RECORD_DELAY")));
    record_delay_box_->setChecked(record_delay_ == 1);
    for (auto& [control_id, button] : buttons_) {
        // Only buttons with an entry in kDialogTexts show their caption.
        const bool captioned = std::any_of(std::begin(kDialogTexts), std::end(kDialogTexts),
                                           [id = control_id](const DialogText& t) { return t.control_id == id; });
        button->SetTextStyle(captioned, control_id == composite::kRecord ? kSmallCaptionPointSize : kCaptionPointSize,
                             QStringLiteral("Tahoma"), Qt::white, text_format::kDefault);
    }
    name_counter_ = 0;
    first_macro_visit_ = true;
    // FillLists and ReadTargetEntry must run before ShowPage, which selects from macros_ and
    // entry_value_.
    FillLists();
    ReadTargetEntry();
    ShowPage(true);
    SetApplyEnabled(false);

    const QScreen* screen = QGuiApplication::screenAt(button_rect.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // When no screen is found at all, a 1920 by 1080 area is used.
    move(CornerPosition(screen != nullptr ? screen->geometry() : QRect(0, 0, 1920, 1080), button_rect, size()));
    LoadTexts();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowModality(Qt::ApplicationModal);
    // open_count_ rises before show, so showEvent sees the dialog as open and starts the key
    // capture on the key page.
    ++open_count_;
    show();
    activateWindow();
    return true;
}

// Tries below-right, above-right, below-left and above-left of the button, taking the first place
// that lies wholly on the screen, else below-right. Example: on a 1920×1080 screen, a button at
// 1800,1000 sized 40×30 and a 400×300 dialog give right 1840 and bottom 1030. The first three
// places overflow, and 1400,700 fits.
QPoint Quovex_DlgComposite::CornerPosition(const QRect& screen, const QRect& button, const QSize& dialog) {
    const int right = button.x() + button.width();
    const int bottom = button.y() + button.height();
    const QPoint candidates[] = {{right, bottom},
                                 {right, button.y() - dialog.height()},
                                 {button.x() - dialog.width(), bottom},
                                 {button.x() - dialog.width(), button.y() - dialog.height()}};
    for (const QPoint& place : candidates) {
        if (screen.contains(QRect(place, dialog))) return place;
    }
    return candidates[0];
}

void Quovex_DlgComposite::ShowPage(bool initial) {
    const int t = shown_type_;
    const bool macro_page = t == ASSIGN_MACRO;
    const bool media_page = t == ASSIGN_MEDIA;
    const bool function_page = t == ASSIGN_FUNCTION;
    // Any other type, including 0 for the default, shows the key page.
    const bool key_page = !macro_page && !media_page && !function_page;
    if (macro_page) {
        StopKeyCapture();
        if (initial) {
            std::optional<size_t> chosen;
            // The last macro whose id matches the entry is chosen. With no match the first macro
            // is chosen, and with no macros nothing is.
            for (size_t i = 0; i < macros_.size(); ++i) {
                if (macros_[i].id == entry_value_) chosen = i;
            }
            if (!chosen && !macros_.empty()) chosen = 0;
            SelectMacro(chosen);
        } else if (first_macro_visit_ && entry_value_ == 0 && !macros_.empty() && !current_macro_) {
            SelectMacro(0);
        }
        first_macro_visit_ = false;
    } else if (media_page || function_page) {
        StopKeyCapture();
        StopRecording();
        if (initial) {
            // The entry's value is the row of the media key or function; filling_ keeps this
            // selection from enabling Apply.
            filling_ = true;
            (media_page ? media_list_ : function_list_)->setCurrentRow(static_cast<int>(entry_value_));
            filling_ = false;
        }
    } else {
        StopRecording();
        if (initial) {
            // The field shows a name only for a key assignment with a nonzero key; a default entry
            // leaves it empty.
            captured_key_ = static_cast<KeyCode>(entry_value_);
            key_input_->setText(t == ASSIGN_KEY && captured_key_ != 0 ? Q(KeyName(captured_key_, services_.texts))
                                                                      : QString());
        }
        StartKeyCapture();
    }
    for (const int id : kMacroPageControls) Control(id)->setVisible(macro_page);
    Control(composite::kKeyPrompt)->setVisible(key_page && !target_.macro_only);
    key_input_->setVisible(key_page);
    Control(composite::kMediaPrompt)->setVisible(media_page);
    media_list_->setVisible(media_page);
    Control(composite::kFunctionPrompt)->setVisible(function_page);
    function_list_->setVisible(function_page);
    const int shown_tab = key_page     ? composite::kKeyTab
                          : macro_page ? composite::kMacroTab
                          : media_page ? composite::kMediaTab
                                       : composite::kFunctionTab;
    // Only the shown page's tab is checked.
    for (const int tab : {composite::kKeyTab, composite::kMacroTab, composite::kMediaTab, composite::kFunctionTab})
        buttons_.at(tab)->SetChecked(tab == shown_tab, true);
    ApplyPageImages();
    UpdateMeter();
}

void Quovex_DlgComposite::ApplyPageImages() {
    Page page = kKeyPage;
    // A macro-only target uses its own macro page pictures, and its unused tabs and Clear take
    // that page's button pictures too.
    if (shown_type_ == ASSIGN_MACRO) page = target_.macro_only ? kMacroOnlyPage : kMacroPage;
    if (shown_type_ == ASSIGN_MEDIA) page = kMediaPage;
    if (shown_type_ == ASSIGN_FUNCTION) page = kFunctionPage;
    buttons_.at(composite::kPageBackground)->SetSkinImages(pages_[page].Background(), true);
    if (target_.macro_only) {
        for (const int id : {composite::kKeyTab, composite::kMediaTab, composite::kFunctionTab, composite::kClear})
            buttons_.at(id)->SetSkinImages(pages_[kMacroOnlyPage].Buttons(), true);
    }
}

void Quovex_DlgComposite::StartKeyCapture() {
    // KeyCapture grabs the keyboard only on a shown widget, so a hidden dialog waits for
    // showEvent. No lost callback is passed: after a focus loss, the constructor's handler starts
    // the capture again.
    if (!isVisible() || capture_.Running()) return;
    capture_.Start(*this, [this](KeyCode key, bool released) { KeyCaptured(key, released); });
}

void Quovex_DlgComposite::StopKeyCapture() {
    // The recorder takes its keys through the same capture, so the capture stays running while
    // recording.
    if (!recorder_.Recording()) capture_.Stop();
}

void Quovex_DlgComposite::KeyCaptured(KeyCode key, bool released) {
    // Keys count when pressed, except the release-only ones (Print Screen),
    // which the capture hands over on their release.
    if (released != IsReleaseOnlyKey(key)) return;
    // Example: pressing A delivers A with released false, which counts, and its release is
    // dropped. Print Screen arrives only on release, with released true, which counts. Capturing a
    // key also undoes a Clear, because the type goes back to ASSIGN_KEY.
    key_input_->setText(Q(KeyName(key, services_.texts)));
    captured_key_ = key;
    shown_type_ = ASSIGN_KEY;
    SetApplyEnabled(true);
}

void Quovex_DlgComposite::SetApplyEnabled(bool enabled) { buttons_.at(composite::kApply)->setEnabled(enabled); }

void Quovex_DlgComposite::OnCommand(int control_id) {
    // Buttons clicked after Close do nothing.
    if (open_count_ == 0) return;
    switch (control_id) {
        case composite::kKeyTab:
        case composite::kClear:
            // From the macro, media or function page, the key page shows a key assignment; a
            // default (cleared) type stays default.
            if (shown_type_ != ASSIGN_KEY && shown_type_ != ASSIGN_DEFAULT) shown_type_ = ASSIGN_KEY;
            ShowPage(false);
            // Clear empties the field and sets the default type. From the macro page, the type
            // first becomes ASSIGN_KEY above, the key page shows, and then the type becomes
            // ASSIGN_DEFAULT. A type that is already default is left as it is.
            if (control_id == composite::kClear && shown_type_ == ASSIGN_KEY) {
                key_input_->clear();
                shown_type_ = ASSIGN_DEFAULT;
            }
            SetApplyEnabled(true);
            break;
        case composite::kMacroTab:
        case composite::kMediaTab:
        case composite::kFunctionTab:
            shown_type_ = control_id == composite::kMacroTab   ? ASSIGN_MACRO
                          : control_id == composite::kMediaTab ? ASSIGN_MEDIA
                                                               : ASSIGN_FUNCTION;
            ShowPage(false);
            SetApplyEnabled(true);
            break;
        case composite::kApply: ApplyAssignment(); break;
        case composite::kOk:
            // OK closes only when the assignment was written; if the macro space is refused, the
            // dialog stays open.
            if (ApplyAssignment()) Close();
            break;
        case composite::kCancel: Close(); break;
        case composite::kOnScreenKeyboard: StartOnScreenKeyboard(); break;
        // A click on the page picture focuses the shown page's field; the macro page has none.
        case composite::kPageBackground:
            if (shown_type_ == ASSIGN_MEDIA) {
                media_list_->setFocus();
            } else if (shown_type_ == ASSIGN_FUNCTION) {
                function_list_->setFocus();
            } else if (shown_type_ != ASSIGN_MACRO) {
                key_input_->setFocus();
            }
            break;
        case composite::kMacroAdd: AddMacro(); break;
        case composite::kMacroDelete: DeleteMacro(); break;
        case composite::kRecord: ToggleRecording(); break;
        case composite::kActionDelete: DeleteAction(); break;
        case composite::kActionClear: ClearActions(); break;
        case composite::kActionTop:
        case composite::kActionUp:
        case composite::kActionDown:
        case composite::kActionBottom: MoveAction(control_id); break;
        default: break;
    }
}

bool Quovex_DlgComposite::ApplyAssignment() {
    // Recording stops and the macro being edited is stored into macros_ before the space check, so
    // the check sees the edits. If the check fails, nothing is written and false is returned.
    StopRecording();
    StoreCurrentMacro();
    if (!ConfirmMacroSpace()) return false;
    DialogChoice choice;
    choice.shown_type = shown_type_;
    choice.captured_key = captured_key_;
    choice.current_macro = current_macro_;
    choice.repeat_count = static_cast<uint8_t>(RepeatCountFromText(repeat_count_->text().toStdString()));
    // A list with no current row (-1) gives index 0.
    choice.media_index = std::max(0, media_list_->currentRow());
    choice.function_index = std::max(0, function_list_->currentRow());
    const std::vector<int> reset = quovex::ApplyAssignment(services_.working, macros_, profile_, target_.slot, choice);
    // The list is the working profile's now: its macros are no longer new.
    for (MacroRecord& macro : macros_) macro.new_mark = 0;
    // Each reset entry is a block number times kEntriesPerProfileBlock plus a slot. Only entries
    // in the open profile's block clear a button, by slot: entry profile_ ×
    // kEntriesPerProfileBlock + 5 clears slot 5.
    for (const int entry : reset) {
        if (entry / kEntriesPerProfileBlock == profile_) services_.clear_key_button(entry % kEntriesPerProfileBlock);
    }
    // The main window then redraws its key buttons and enables its own Apply, while this dialog's
    // Apply stays disabled until the next change.
    services_.refresh_key_buttons();
    SetApplyEnabled(false);
    services_.enable_main_apply();
    return true;
}

void Quovex_DlgComposite::Close() {
    // A second Close does nothing, so open_count_ falls only once per opening.
    if (open_count_ == 0) return;
    StopRecording();
    capture_.Stop();
    macros_.clear();
    rows_.clear();
    current_macro_.reset();
    action_list_->setRowCount(0);
    SetApplyEnabled(false);
    --open_count_;
    // Edits not yet applied are dropped with the copies above, and the dialog always ends as
    // rejected.
    done(QDialog::Rejected);
}

void Quovex_DlgComposite::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc neither close the dialog nor press a button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // F1 opens the help, except while recording.
    if (event->key() == Qt::Key_F1 && !recorder_.Recording()) {
        if (services_.open_help) services_.open_help();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

void Quovex_DlgComposite::closeEvent(QCloseEvent* event) {
    // A window close goes through Close, so the capture stops and open_count_ falls.
    Close();
    event->accept();
}

void Quovex_DlgComposite::showEvent(QShowEvent* event) {
    CBaseDialog::showEvent(event);
    // The key page takes keys as soon as the dialog is shown; the other pages do not.
    if (open_count_ > 0 && shown_type_ != ASSIGN_MACRO && shown_type_ != ASSIGN_MEDIA &&
        shown_type_ != ASSIGN_FUNCTION) {
        StartKeyCapture();
    }
}

// Looks for each on-screen keyboard in kOnScreenKeyboards order in every PATH folder. The first
// executable file the launcher starts ends the search; a failed start moves on. Example: PATH
// /usr/bin::/bin splits at its colons into /usr/bin, an empty entry that is skipped, and /bin. The
// loop ends when start passes the length (15 > 14). With no match, the user is told that none is
// installed.
void Quovex_DlgComposite::StartOnScreenKeyboard() {
    const char* path_variable = std::getenv("PATH");
    const std::string path = path_variable != nullptr ? path_variable : "";
    for (const std::string_view name : kOnScreenKeyboards) {
        size_t start = 0;
        while (start <= path.size()) {
            const size_t end = std::min(path.find(':', start), path.size());
            const std::filesystem::path folder = path.substr(start, end - start);
            const std::filesystem::path program = folder / std::string(name);
            std::error_code error;
            if (!folder.empty() && std::filesystem::is_regular_file(program, error) &&
                access(program.c_str(), X_OK) == 0) {
                if (services_.launcher.StartProgram(program)) return;
            }
            start = end + 1;
        }
    }
    services_.prompter.ShowMessage("COMPOSITE_NO_OSK",
                                   "No on-screen keyboard is installed. Install onboard, florence or "
                                   "matchbox-keyboard to type with the mouse.");
}

}  // namespace quovex::gui
