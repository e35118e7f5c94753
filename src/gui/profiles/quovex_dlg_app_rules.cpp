/*
 * Runs the skinned dialog that edits the profile-per-program rules held by AppRulesSwitcher. Every
 * edit copies the switcher's rules, changes the copy through Edit, saves it through the switcher
 * and shows the saved rules again; a failed edit or save leaves the rules as they were and puts
 * the controls back. The filling_ flag is set while code fills the controls, so their change
 * signals start no edits of their own. The pick button asks X11FocusWatch for a window, whose
 * class or instance name then fills the match field.
 */
#include "gui/profiles/quovex_dlg_app_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "core/base/text_format.h"
#include "core/base/text_table.h"
#include "core/model/profile_image.h"
#include "core/skin/skin_keys.h"
#include "gui/profiles/app_rules_switcher.h"
#include "gui/profiles/x11_focus_watch.h"
#include "gui/skin/skin_placement.h"

namespace quovex::gui {

namespace {

constexpr int kMatchColumn = 0, kProfileColumn = 1;
constexpr int kMatchColumnWidth = 250;

// The dialog's own controls in the skin's dark look.
constexpr char kControlsStyle[] =
    "QTableWidget { background: #1b1e25; color: #e4e4e4; gridline-color: #3a404c;"
    " selection-background-color: #2f6db5; selection-color: #ffffff; border: 1px solid #3a404c; }"
    "QHeaderView { background: #262a33; }"
    "QHeaderView::section { background: #262a33; color: #e4e4e4; border: 1px solid #3a404c; padding: 2px; }"
    "QLineEdit, QComboBox { background: #1b1e25; color: #e4e4e4; border: 1px solid #3a404c; padding: 2px "
    "6px; }"
    "QComboBox QAbstractItemView { background: #1b1e25; color: #e4e4e4;"
    " selection-background-color: #2f6db5; }"
    "QCheckBox, QLabel { color: #e4e4e4; background: transparent; }"
    "QCheckBox:disabled { color: #7d8491; }"
    "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #8a93a3; background: #1b1e25; }"
    "QCheckBox::indicator:checked { background: #2ec5ff; border-color: #2ec5ff; }";
constexpr char kRulesTitleStyle[] = "QLabel { color: #ffffff; background: transparent; font-weight: bold; }";
constexpr char kStatusStyle[] = "QLabel { color: #f5c823; background: transparent; }";

}  // namespace

CQuovex_DlgAppRules::CQuovex_DlgAppRules(Services services, QWidget* parent)
    : CBaseDialog(app_rules_dialog::kTemplateId, parent,
                  skin::SkinPathsOf(services.program_folder, skin::SkinDialog::kAppRules)),
      services_(std::move(services)) {
    // Application modal: no other window of the program takes input while the dialog is up.
    setWindowModality(Qt::ApplicationModal);
    // The skin draws no title bar; the desktop's task list shows this name.
    setWindowTitle(QStringLiteral("Quovex: profile per program"));
    // Rules read again from the settings file, or saved here, refresh the list only while the
    // dialog is open.
    connect(&services_.switcher, &AppRulesSwitcher::RulesChanged, this, [this] {
        if (IsOpen()) ShowRules();
    });
    connect(&services_.focus, &X11FocusWatch::WindowPicked, this, &CQuovex_DlgAppRules::WindowPicked);
    connect(&services_.focus, &X11FocusWatch::PickEnded, this, &CQuovex_DlgAppRules::PickEnded);
}

QString CQuovex_DlgAppRules::Text(std::string_view key) const {
    return QString::fromStdString(ReadText(services_.language_file, key));
}

bool CQuovex_DlgAppRules::Open() {
    if (!OpenInFront()) return false;
    match_->setFocus();
    return true;
}

bool CQuovex_DlgAppRules::OnInitDialog() {
    if (!CBaseDialog::OnInitDialog()) return false;
    // The skin images are decoded once, at the size the dialog has at its first opening.
    if (!images_rendered_) {
        namespace images = skin::app_rules_images;
        const std::array<std::string_view, 3> names = {images::kNormal, images::kOver, images::kDown};
        for (size_t state = 0; state < names.size(); ++state) {
            surfaces_[state] = DecodeSkinSurface(services_.program_folder, skin::StateImageName(names[state]), size());
        }
        images_rendered_ = true;
    }
    // Controls are made only once; placement, texts and rules are redone at every opening.
    if (list_ == nullptr) CreateControls();
    PlaceControls();
    DressTexts();
    ShowRules();
    return true;
}

void CQuovex_DlgAppRules::CreateControls() {
    setStyleSheet(QString::fromLatin1(kControlsStyle));
    // Tags a control with its skin control id and hands it back, so one line makes, tags and casts
    // it.
    const auto with_id = [](QWidget* control, int id) {
        control->setProperty("control_id", id);
        return control;
    };
    title_ = static_cast<QLabel*>(with_id(new QLabel(this), app_rules_dialog::kTitle));
    title_->setStyleSheet(QString::fromLatin1(kRulesTitleStyle));
    switch_ = static_cast<QCheckBox*>(with_id(new QCheckBox(this), app_rules_dialog::kSwitch));
    status_ = static_cast<QLabel*>(with_id(new QLabel(this), app_rules_dialog::kStatus));
    status_->setStyleSheet(QString::fromLatin1(kStatusStyle));
    status_->setWordWrap(true);
    list_ = static_cast<QTableWidget*>(with_id(new QTableWidget(0, 2, this), app_rules_dialog::kList));
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionsClickable(false);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(kMatchColumn, kMatchColumnWidth);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    match_ = static_cast<QLineEdit*>(with_id(new QLineEdit(this), app_rules_dialog::kMatch));
    match_->setMaxLength(static_cast<int>(kMaxAppRuleMatchBytes));
    connect(match_, &QLineEdit::returnPressed, this, [this] { Add(); });
    profile_ = static_cast<QComboBox*>(with_id(new QComboBox(this), app_rules_dialog::kProfile));
    default_label_ = static_cast<QLabel*>(with_id(new QLabel(this), app_rules_dialog::kDefaultLabel));
    default_ = static_cast<QComboBox*>(with_id(new QComboBox(this), app_rules_dialog::kDefault));

    // While filling_ is set the toggle comes from ShowRules, not from the user, and must not be
    // saved back.
    connect(switch_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        Edit(
            [on](AppRules& rules, std::string*) {
                rules.enabled = on;
                return true;
            },
            SelectedRow());
    });
    // Index -1 comes when the combo box is emptied.
    connect(default_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0) return;
        // Item 0 leaves the profile as it is; items 1..3 are profiles 1..3.
        const int profile = index == 0 ? kAppRulesLeaveProfile : index - 1;
        Edit([profile](AppRules& rules, std::string* error) { return SetAppRulesDefault(rules, profile, error); },
             SelectedRow());
    });
}

void CQuovex_DlgAppRules::PlaceControls() {
    const SkinImageSet images{&surfaces_[0], &surfaces_[1], &surfaces_[2], &surfaces_[2], &surfaces_[0]};
    const std::map<int, QWidget*> controls = {
        {app_rules_dialog::kTitle, title_},
        {app_rules_dialog::kSwitch, switch_},
        {app_rules_dialog::kStatus, status_},
        {app_rules_dialog::kList, list_},
        {app_rules_dialog::kMatch, match_},
        {app_rules_dialog::kProfile, profile_},
        {app_rules_dialog::kDefaultLabel, default_label_},
        {app_rules_dialog::kDefault, default_},
    };
    // A key that is not a button places one of the Qt controls from its rectangle in the skin; its
    // id must be in the map above, as at() throws for any other.
    for (const skin::DialogControlKey& key : skin::kAppRulesKeys) {
        if (key.placement != skin::Placement::kButton) {
            ReadSkinRect(*controls.at(key.control_id), SkinFile(), skin::kSectionButtons, key.key);
            continue;
        }
        CPngButton& button = buttons_.Place(*this, SkinFile(), key, images);
        button.SetTextStyle(true, 9, QStringLiteral("Tahoma"), kCaptionWhite, text_format::kDefault);
    }
}

void CQuovex_DlgAppRules::DressTexts() {
    title_->setText(Text("APP_RULES_TITLE"));
    switch_->setText(Text("APP_RULES_ON"));
    status_->setText(Text("APP_RULES_NO_X11"));
    list_->setHorizontalHeaderLabels({Text("APP_RULES_COLUMN_MATCH"), Text("APP_RULES_COLUMN_PROFILE")});
    default_label_->setText(Text("APP_RULES_DEFAULT"));
    const std::pair<int, std::string_view> captions[] = {
        {app_rules_dialog::kUp, "APP_RULES_UP"},         {app_rules_dialog::kDown, "APP_RULES_DOWN"},
        {app_rules_dialog::kRemove, "APP_RULES_REMOVE"}, {app_rules_dialog::kAdd, "APP_RULES_ADD"},
        {app_rules_dialog::kPick, "APP_RULES_PICK"},     {app_rules_dialog::kClose, "APP_RULES_CLOSE"},
    };
    for (const auto& [id, key] : captions) Button(id)->setText(Text(key));

    // clear() and addItem() change the current index, which would otherwise run the default combo
    // box's handler and save a default.
    filling_ = true;
    profile_->clear();
    default_->clear();
    default_->addItem(Text("APP_RULES_LEAVE"));
    for (const std::string_view key : {"PROFILE_1", "PROFILE_2", "PROFILE_3"}) {
        profile_->addItem(Text(key));
        default_->addItem(Text(key));
    }
    filling_ = false;

    // Without X11 the focus cannot be followed: the dialog says so, and the
    // switch and the pick are off; the rules can still be edited.
    const bool available = services_.switcher.Available();
    status_->setVisible(!available);
    switch_->setEnabled(available);
    Button(app_rules_dialog::kPick)->setEnabled(available);
}

void CQuovex_DlgAppRules::ShowRules() {
    const AppRules& rules = services_.switcher.Rules();
    // The selection is read before the rows are rebuilt and set again afterwards when that row
    // still exists.
    const int selected = SelectedRow();
    filling_ = true;
    // Without X11 the switch shows off, whatever the rules say.
    switch_->setChecked(rules.enabled && services_.switcher.Available());
    // Example: default_profile 1 selects item 2, the inverse of index - 1 in the combo box
    // handler; a value IsOnBoardProfile rejects selects item 0.
    default_->setCurrentIndex(IsOnBoardProfile(rules.default_profile) ? rules.default_profile + 1 : 0);
    list_->setRowCount(static_cast<int>(rules.rules.size()));
    for (int row = 0; row < list_->rowCount(); ++row) {
        const AppRule& rule = rules.rules[static_cast<size_t>(row)];
        list_->setItem(row, kMatchColumn, new QTableWidgetItem(QString::fromStdString(rule.match)));
        // The profile column shows the text of the profile combo box item with the rule's profile
        // as its index.
        list_->setItem(row, kProfileColumn, new QTableWidgetItem(profile_->itemText(rule.profile)));
    }
    if (selected >= 0 && selected < list_->rowCount()) list_->selectRow(selected);
    filling_ = false;
}

int CQuovex_DlgAppRules::SelectedRow() const {
    // -1 before CreateControls has run or when no row is selected; with single selection the first
    // range holds the only selected row.
    if (list_ == nullptr) return -1;
    const QList<QTableWidgetSelectionRange> ranges = list_->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void CQuovex_DlgAppRules::Edit(const std::function<bool(AppRules&, std::string*)>& edit, int select_row) {
    // A copy: the switcher's rules change only when SaveRules succeeds.
    AppRules rules = services_.switcher.Rules();
    std::string error;
    if (!edit(rules, &error)) {
        services_.prompter.ShowMessage({}, error);
        // Shown again so that a control the user already changed, such as the switch, falls back
        // to the rules in force.
        ShowRules();
        return;
    }
    // On success SaveRules emits RulesChanged, which refreshes the open dialog as well as the
    // ShowRules below.
    if (!services_.switcher.SaveRules(rules)) {
        const std::string path = services_.switcher.SettingsPath().string();
        services_.prompter.ShowMessage("APP_RULES_SAVE_FAILED",
                                       FormatText(ReadText(services_.language_file, "APP_RULES_SAVE_FAILED"), path));
        ShowRules();
        return;
    }
    ShowRules();
    // Set after ShowRules, which on its own only restores the row that was selected before.
    if (select_row >= 0 && select_row < list_->rowCount()) list_->selectRow(select_row);
}

void CQuovex_DlgAppRules::Add() {
    const std::string match = match_->text().toStdString();
    // The match is checked before any edit, so a bad one stays in the field to be corrected.
    if (!NormaliseRuleMatch(match)) {
        services_.prompter.ShowMessage("APP_RULES_BAD_MATCH", ReadText(services_.language_file, "APP_RULES_BAD_MATCH"));
        return;
    }
    const int profile = profile_->currentIndex();
    // The new rule's expected row is the present count, one past the last row.
    const int new_row = static_cast<int>(services_.switcher.Rules().rules.size());
    Edit([&](AppRules& rules, std::string* error) { return AddAppRule(rules, match, profile, error); }, new_row);
    // The list grows only when the add was saved; otherwise the typed match stays.
    if (list_->rowCount() > new_row) match_->clear();
}

void CQuovex_DlgAppRules::Pick() {
    // A second press while a pick runs does nothing.
    if (services_.focus.Picking()) return;
    if (!services_.focus.StartPick()) {
        services_.prompter.ShowMessage("APP_RULES_PICK_BUSY", ReadText(services_.language_file, "APP_RULES_PICK_BUSY"));
        return;
    }
    // The caption stays on the picking text until PickEnded puts it back.
    Button(app_rules_dialog::kPick)->setText(Text("APP_RULES_PICKING"));
}

void CQuovex_DlgAppRules::WindowPicked(const FocusedWindow& window) {
    // A pick can end after the dialog has closed; its result is then dropped.
    if (!IsOpen()) return;
    // The class names the program more surely than the instance, which
    // programs often let the user change.
    match_->setText(QString::fromStdString(window.class_name.empty() ? window.instance_name : window.class_name));
    match_->setFocus();
}

void CQuovex_DlgAppRules::PickEnded() {
    // The caption is restored even when the dialog is closed, so it is right at the next opening;
    // only an open dialog is brought back to the front.
    if (CPngButton* pick = Button(app_rules_dialog::kPick)) pick->setText(Text("APP_RULES_PICK"));
    if (IsOpen()) {
        raise();
        activateWindow();
    }
}

CPngButton* CQuovex_DlgAppRules::Button(int control_id) const { return buttons_.Find(control_id); }

void CQuovex_DlgAppRules::OnCommand(int command_id) {
    const int row = SelectedRow();
    switch (command_id) {
        case app_rules_dialog::kAdd: Add(); break;
        case app_rules_dialog::kPick: Pick(); break;
        case app_rules_dialog::kRemove:
            if (row < 0) break;
            Edit([row](AppRules& rules,
                       std::string* error) { return RemoveAppRule(rules, static_cast<size_t>(row), error); },
                 std::min(row, list_->rowCount() - 2));
            break;
        case app_rules_dialog::kUp:
        case app_rules_dialog::kDown: {
            const int step = command_id == app_rules_dialog::kUp ? -1 : 1;
            // Example: with 4 rows, Up on row 0 or Down on row 3 does nothing.
            const bool can_move = row >= 0 && row + step >= 0 && row + step < list_->rowCount();
            if (!can_move) break;
            Edit([row, step](AppRules& rules,
                             std::string* error) { return MoveAppRule(rules, static_cast<size_t>(row), step, error); },
                 row + step);
            break;
        }
        case app_rules_dialog::kClose: reject(); break;
        default: break;
    }
}

void CQuovex_DlgAppRules::reject() {
    // When EndOpening returns false the dialog stays open and a running pick goes on.
    if (!EndOpening()) return;
    // A running pick is cancelled so that it does not go on after the dialog closes.
    services_.focus.CancelPick();
    CloseSkinned();
}

void CQuovex_DlgAppRules::keyPressEvent(QKeyEvent* event) {
    // F1 opens the help only when a help service was given; otherwise the key goes on to the base
    // dialog.
    if (event->key() == Qt::Key_F1 && services_.open_help) {
        services_.open_help();
        return;
    }
    // Enter in the match field adds the rule; it never closes the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    CBaseDialog::keyPressEvent(event);
}

}  // namespace quovex::gui
