/*
 * Builds a short menu whose entries close the surrounding overlay with the choice that was made.
 * The sheet does not touch the photo itself: the caller learns the choice from the overlay's
 * result. Entries are created without text, and retranslate fills them in by object name at
 * construction, on each show and on a language change.
 */
#include "features/settings/presentation/widgets/profile_photo_sheet.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_pressable.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/settings/l10n/settings_texts.h"
#include "l10n/l10n_helper.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kRowHeight = 52;
// As wide as a sheet on a phone, also when shown as a dialog.
constexpr int kMinimumWidth = 340;
constexpr qreal kIconSize = 24;

// One entry of the sheet: an icon and its label, the whole row pressable.
class SheetEntry final : public VPressable {
public:
    SheetEntry(QString iconName, ThemeColor color, QWidget* parent)
        : VPressable(parent), icon_(std::move(iconName)), color_(color)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        // Kept as the widget's font so that sizeHint measures with the same font that paintEvent
        // draws with.
        setFont(textTheme().bodyLarge.font());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // The three margins stand before the icon, between the icon and the label, and after the
        // label. The label is set after construction, so the width follows the current text.
        return {qCeil(kIconSize + 3 * tokens::spaceLg + QFontMetricsF(font()).horizontalAdvance(text())), kRowHeight};
    }
    // Equal to the size hint, so a layout that respects it will not squeeze the entry until the
    // label is cut.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        paintStateLayer(painter, box, tokens::radiusSmall, theme.colors.onSurface,
                        InteractionState::of(*this, keyboardFocus_), tokens::rowStates);
        // Resolved on each paint rather than stored as a colour, so the entry takes the theme in
        // force at that moment.
        const QColor color = color_.resolve(theme);
        velmora::icon(icon_, kIconSize, color)
            .paint(&painter, QRectF(tokens::spaceLg, (height() - kIconSize) / 2, kIconSize, kIconSize).toRect());
        painter.setPen(color);
        painter.setFont(font());
        const qreal x = tokens::spaceLg * 2 + kIconSize;
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (hasFocus() && keyboardFocus_.visible()) {
            paintFocusRing(painter, box, tokens::radiusSmall, theme.components.focusRing);
        }
    }

private:
    QString icon_;
    ThemeColor color_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace

ProfilePhotoSheet::ProfilePhotoSheet(bool canRemove, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("photoSheet"));
    setMinimumWidth(kMinimumWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceXs));
    auto* title = new VLabel(QString(), textTheme().titleMedium.withWeight(600), std::nullopt, this);
    title->setObjectName(QStringLiteral("photoSheetTitle"));
    column->addWidget(title);
    column->addSpacing(int(tokens::spaceSm));

    // The overlay is looked up at the moment of the click, because the sheet may not be inside one
    // yet while it is being constructed. Outside an overlay a click has no effect.
    const auto closeWith = [this](PhotoSheetChoice choice) {
        if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
            overlay->close(choice);
        }
    };
    auto* library = new SheetEntry(QStringLiteral("photo_library"), ThemeColor(&ColorScheme::onSurface), this);
    library->setObjectName(QStringLiteral("photoLibrary"));
    connect(library, &QAbstractButton::clicked, this, [closeWith] { closeWith(PhotoSheetChoice::photoLibrary); });
    column->addWidget(library);
    // The divider belongs to the remove entry: without a photo to remove, neither is created.
    if (canRemove) {
        column->addWidget(new VDivider({.height = int(tokens::spaceSm)}, this));
        auto* remove = new SheetEntry(QStringLiteral("delete_outline"), ThemeColor(&ComponentColors::errorText), this);
        remove->setObjectName(QStringLiteral("removePhoto"));
        connect(remove, &QAbstractButton::clicked, this, [closeWith] { closeWith(PhotoSheetChoice::removePhoto); });
        column->addWidget(remove);
    }
    retranslate();
}

void ProfilePhotoSheet::retranslate()
{
    // The title and the library entry always exist, so their lookups are used unchecked; renaming
    // either object means changing the name here too. The remove entry is optional and is
    // therefore tested for null.
    const SettingsTexts& texts = l10n(this).settings();
    findChild<VLabel*>(QStringLiteral("photoSheetTitle"))->setText(texts.editProfilePhotoSheetTitle());
    findChild<QAbstractButton*>(QStringLiteral("photoLibrary"))->setText(texts.editProfilePhotoLibrary());
    if (auto* remove = findChild<QAbstractButton*>(QStringLiteral("removePhoto"))) {
        remove->setText(texts.editProfileRemovePhoto());
    }
}

void ProfilePhotoSheet::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void ProfilePhotoSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The texts are looked up through this widget, whose parent may have changed since
    // construction, so they are fetched again before the sheet is seen.
    retranslate();
}

} // namespace velmora
