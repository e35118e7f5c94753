/*
 * Shows a popup frame with a grid of fixed palette colours and an "Other..." button. Open stores
 * the current colour, marks it in the grid, fits the popup inside the screen's available area and
 * gives the grid focus. Picking a swatch, or a colour from the other-colour chooser, hides the
 * popup and emits ColourChosen. A cancelled chooser emits nothing. The chooser is a replaceable
 * function that starts as QColorDialog.
 */
#include "gui/widgets/colour_palette_popup.h"

#include <QColorDialog>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "gui/widgets/palette_grid.h"

namespace quovex::gui {

namespace {

constexpr int kPaletteRows = 5;
using Palette = std::array<QColor, kPaletteRows * ColourPalettePopup::kColumns>;

// Row 0 is a grey ramp from white to black; the next rows hold the hues in kShades order.
Palette MakePalette() {
    // Red, orange, yellow, lime, green, cyan, azure, blue, violet, magenta.
    constexpr std::array<int, ColourPalettePopup::kColumns> kHues = {0, 30, 60, 90, 120, 180, 210, 240, 270, 300};
    // Saturation and value of each hue row: vivid, light, deep, dark.
    constexpr std::array<std::pair<int, int>, kPaletteRows - 1> kShades = {
        {{255, 255}, {115, 255}, {255, 180}, {255, 100}}};
    Palette palette;
    for (int column = 0; column < ColourPalettePopup::kColumns; ++column) {
        // With ten columns, column 0 is 255, column 1 is 255 − 255/9 = 227 in integer arithmetic,
        // and column 9 is 0.
        const int grey = 255 - column * 255 / (ColourPalettePopup::kColumns - 1);
        palette[static_cast<size_t>(column)] = QColor(grey, grey, grey);
    }
    for (size_t row = 0; row < kShades.size(); ++row) {
        for (int column = 0; column < ColourPalettePopup::kColumns; ++column) {
            // The greys take row 0, so shade row r of column c lands at index (r + 1) × kColumns +
            // c.
            palette[(row + 1) * ColourPalettePopup::kColumns + static_cast<size_t>(column)] =
                QColor::fromHsv(kHues[static_cast<size_t>(column)], kShades[row].first, kShades[row].second).toRgb();
        }
    }
    return palette;
}

std::optional<QColor> AskColourDialog(const QColor& initial, QWidget* parent) {
    const QColor colour = QColorDialog::getColor(initial, parent);
    // A cancelled dialog returns an invalid colour, which becomes nullopt.
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

}  // namespace

std::span<const QColor> ColourPalettePopup::PaletteColours() {
    // The palette is built on the first call and lives for the whole program, so the span handed
    // to the grid never dangles.
    static const Palette palette = MakePalette();
    return palette;
}

ColourPalettePopup::ColourPalettePopup(QWidget* parent) : QFrame(parent, Qt::Popup), other_chooser_(AskColourDialog) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->setSpacing(4);
    grid_ = new PaletteGrid(this, PaletteColours(), kColumns);
    other_ = new QPushButton(tr("Other..."), this);
    other_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(grid_);
    layout->addWidget(other_);
    connect(grid_, &PaletteGrid::Chosen, this, &ColourPalettePopup::ChoosePaletteEntry);
    connect(other_, &QPushButton::clicked, this, &ColourPalettePopup::ChooseOther);
}

ColourPalettePopup::~ColourPalettePopup() = default;

void ColourPalettePopup::SetOtherText(const QString& text) { other_->setText(text); }

void ColourPalettePopup::SetOtherColourChooser(OtherColourChooser chooser) { other_chooser_ = std::move(chooser); }

void ColourPalettePopup::Open(const QPoint& global_position, const QColor& current) {
    current_ = current;
    grid_->SetCurrentColour(current);
    adjustSize();
    QPoint position = global_position;
    // The std::max keeps the clamp's upper bound at or above its lower bound, so a popup wider or
    // taller than the screen is pinned to the left or top edge.
    if (const QScreen* screen = QWidget::screen()) {
        const QRect available = screen->availableGeometry();
        position.setX(
            std::clamp(position.x(), available.left(), std::max(available.left(), available.right() - width())));
        position.setY(
            std::clamp(position.y(), available.top(), std::max(available.top(), available.bottom() - height())));
    }
    move(position);
    show();
    // Focusing the grid makes its keys start from the marked colour.
    grid_->setFocus();
}

void ColourPalettePopup::ChoosePaletteEntry(int index) {
    hide();
    // The popup is hidden before emitting, so receivers see it closed.
    emit ColourChosen(grid_->ColourAt(index));
}

void ColourPalettePopup::ChooseOther() {
    // The popup goes first, so that the dialog is not cut short by the popup's grab.
    hide();
    const std::optional<QColor> colour = other_chooser_(current_, parentWidget());
    // The result is converted to RGB before it is emitted.
    if (colour && colour->isValid()) emit ColourChosen(colour->toRgb());
}

}  // namespace quovex::gui
