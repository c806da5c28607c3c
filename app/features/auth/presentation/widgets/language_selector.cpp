/*
 * Draws the pill button that shows the current language, and the popup menu it opens with one
 * entry per offered code. A click on the pill runs openMenu; a click on an entry runs choose,
 * which closes the menu and passes the code to the LanguageProvider. The pill stores no language:
 * refresh reads it again at construction, at each show and on a LanguageChange event. Pill and
 * entries take names and flags from the same static functions, so they agree on each code.
 */
#include "features/auth/presentation/widgets/language_selector.h"

#include "core/common/providers/language_provider.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/l10n/core_texts.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "features/auth/l10n/auth_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kPillHeight = 36;
constexpr int kFlagSize = 20;
constexpr qreal kIconSize = 18;
constexpr qreal kArrowSize = 22;
constexpr qreal kPillFill = 0.2;
constexpr int kMenuWidth = 200;
constexpr int kMenuGap = 6;

const ThemeColor kOnPage(&ColorScheme::onPrimary);

// The radius is half the side, 20 / 2 = 10, which makes the square flag a circle.
VCountryFlag* roundFlag(const QString& country, QWidget* parent)
{
    return new VCountryFlag(country, QSizeF(kFlagSize, kFlagSize), kFlagSize / 2.0, parent);
}

// The menu under the pill: a lifted surface panel with one entry per language.
class LanguageMenu : public QWidget {
public:
    LanguageMenu(LanguageSelector* selector) : QWidget(selector, Qt::Popup | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("languageMenu"));
        // Closing deletes the menu, which clears the selector's QPointer menu_, so the next
        // openMenu builds a new one.
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_TranslucentBackground);
        auto* column = new QVBoxLayout(this);
        const int pad = qRound(tokens::spaceSm);
        column->setContentsMargins(0, pad, 0, pad);
        column->setSpacing(0);
        for (const QString& code : LanguageSelector::offered()) {
            auto* item = new LanguageMenuItem(code, this);
            // choose closes this menu while the entry is still sending clicked. That works because
            // the deletion happens later, from the event loop, not inside close.
            connect(item, &QAbstractButton::clicked, selector, [selector, code] { selector->choose(code); });
            column->addWidget(item);
        }
        setFixedWidth(kMenuWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintSurface(painter, QRectF(rect()),
                     {.fill = ThemeColor(&ColorScheme::surfaceContainer),
                      .border = ThemeColor(&ColorScheme::outlineVariant)},
                     appTheme(this));
    }

    // Down goes to the next entry in the tab order, Up to the previous one. Other keys go on to
    // QWidget, which closes a popup on Escape.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
            focusNextPrevChild(event->key() == Qt::Key_Down);
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

} // namespace

LanguageMenuItem::LanguageMenuItem(const QString& code, QWidget* parent)
    : VPressable(parent), code_(code), name_(new VLabel(QString(), textTheme().bodyLarge, std::nullopt, this))
{
    setObjectName(QStringLiteral("language_") + code);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    const int side = qRound(tokens::spaceLg);
    row->setContentsMargins(side, 0, side, 0);
    row->setSpacing(qRound(tokens::spaceMd));
    row->addWidget(roundFlag(LanguageSelector::flagCountry(code), this));
    row->addWidget(name_, 1);
    // Presses over the flag or the name have to reach the entry itself. The loop runs once the
    // children are in place; one added later would keep the mouse events for itself.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QString name = LanguageSelector::languageName(l10n(parent), code);
    name_->setText(name);
    setText(name);
}

QSize LanguageMenuItem::sizeHint() const
{
    return {kMenuWidth, kHeight};
}

void LanguageMenuItem::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The item with the focus is the menu's current one, shown as if under the pointer.
    paintStateLayer(painter, QRectF(rect()), 0, theme.colors.onSurface,
                    {.hovered = underMouse() || hasFocus(), .pressed = isDown()});
    // The ring is inset by 2 on each side: in an entry of 200 by 48 it runs around 196 by 44.
    if (keyboardFocus_.visible()) {
        paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), tokens::radiusSmall, theme.components.focusRing);
    }
}

LanguageSelector::LanguageSelector(QWidget* parent)
    : VPressable(parent), row_(new QHBoxLayout(this)), name_(new VLabel(QString(), textTheme().labelLarge, kOnPage, this))
{
    setObjectName(QStringLiteral("languageSelector"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kPillHeight);
    row_->setContentsMargins(qRound(tokens::spaceMd), 0, qRound(tokens::spaceSm), 0);
    row_->setSpacing(qRound(tokens::spaceSm));
    row_->addWidget(new VIcon(QStringLiteral("language"), kIconSize, kOnPage, this));
    row_->addWidget(name_);
    row_->addWidget(new VIcon(QStringLiteral("arrow_drop_down"), kArrowSize, kOnPage, this));
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
    // Comes last, because refresh inserts the flag at index 1, which lies between the language
    // icon and the name once those are in the row.
    refresh();
}

// A code added here also needs a branch in languageName and in flagCountry; without them its entry
// gets the unknown name and an empty country.
const QStringList& LanguageSelector::offered()
{
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("fr")};
    return codes;
}

QString LanguageSelector::languageName(const AppLocalizations& texts, const QString& code)
{
    if (code == u"en") {
        return texts.core().languageEnglish();
    }
    if (code == u"fr") {
        return texts.core().languageFrench();
    }
    return texts.auth().landingLanguageUnknown();
}

QString LanguageSelector::flagCountry(const QString& code)
{
    if (code == u"en") {
        return QStringLiteral("GB");
    }
    if (code == u"fr") {
        return QStringLiteral("FR");
    }
    return {};
}

QString LanguageSelector::currentLanguage() const
{
    // Without a provider the pill follows the locale of the texts it shows.
    if (const LanguageProvider* provider = LanguageProvider::of(this)) {
        return provider->currentLanguage();
    }
    return l10n(this).localeName();
}

QWidget* LanguageSelector::openMenu()
{
    if (menu_) {
        return menu_;
    }
    auto* menu = new LanguageMenu(this);
    // The size has to be settled before the move, as the position uses the menu's width. For a
    // pill 150 wide, x is 150 - 200 = -50 and y is 36 + 6 = 42: the right edges line up and the
    // menu hangs 6 below.
    menu->adjustSize();
    menu->move(mapToGlobal(QPoint(width() - menu->width(), height() + kMenuGap)));
    menu->show();
    // The entries are made in the order of offered(), so this finds the top one, and the arrow
    // keys have a place to start from.
    if (auto* first = menu->findChild<LanguageMenuItem*>()) {
        first->setFocus(Qt::PopupFocusReason);
    }
    menu_ = menu;
    return menu;
}

void LanguageSelector::choose(const QString& code)
{
    // Closing only schedules the menu's deletion, so `code`, which belongs to the entry's
    // connection, is still valid for the provider below.
    if (menu_) {
        menu_->close();
    }
    if (LanguageProvider* provider = LanguageProvider::of(this)) {
        provider->changeLanguage(code);
    }
}

void LanguageSelector::refresh()
{
    const QString code = currentLanguage();
    const QString country = flagCountry(code);
    // The flag is made once, on the constructor's call; later calls only change its code.
    if (!flag_) {
        flag_ = roundFlag(country, this);
        flag_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row_->insertWidget(1, flag_);
    }
    // Another language than these two shows the globe.
    flag_->setCode(country);
    const QString name = languageName(l10n(this), code);
    name_->setText(name);
    setText(name);
    setAccessibleName(l10n(this).auth().landingLanguageMenu());
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The size hint follows the row, whose width changes with the name, so the layout around the
    // pill has to ask again.
    updateGeometry();
}

QSize LanguageSelector::sizeHint() const
{
    return {row_->sizeHint().width(), kPillHeight};
}

void LanguageSelector::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        refresh();
    }
}

void LanguageSelector::showEvent(QShowEvent* event)
{
    // The pill may have been built before it was placed in its window, so the provider and the
    // texts are looked up again.
    refresh();
    QAbstractButton::showEvent(event);
}

void LanguageSelector::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    const QColor line = kOnPage.resolve(theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // At 36 high the inset pill is 35, so the radius is 17.5. The focus ring lies 3 further in, 29
    // high with a radius of 14.5, and so keeps fully round ends.
    const qreal radius = pill.height() / 2;
    paintSurface(painter, QRectF(rect()),
                 {.fill = ThemeColor(&ColorScheme::surface).withOpacity(kPillFill), .border = kOnPage.withOpacity(0.7),
                  .radius = radius},
                 theme);
    paintStateLayer(painter, pill, radius, theme.colors.surface, InteractionState::of(*this, keyboardFocus_));
    if (keyboardFocus_.visible()) {
        paintFocusRing(painter, pill.adjusted(3, 3, -3, -3), radius - 3, line);
    }
}

} // namespace velmora
