/*
 * Builds a sentence of rich text with two links and keeps it in step with language and theme.
 * compose() reads the texts and colours through the widget and runs at construction, on each show
 * and on a language or palette change. Following a link leads to openConfigured(), which looks the
 * address up only then, so a configuration loaded later still works. The focus overrides step
 * through the links and report the focused one for accessibility.
 */
#include "core/common/widgets/v_terms_privacy_policy.h"

#include "core/common/widgets/link_label_accessible.h"
#include "core/config/app_config.h"
#include "core/l10n/core_texts.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/utils/launch_url.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QEvent>
#include <QFocusEvent>

namespace velmora {

namespace {

constexpr auto kTermsLink = "terms";
constexpr auto kPrivacyLink = "privacy";

QString link(const QString& target, const QString& text, const QColor& color)
{
    // All three values go in at one pass, so a percent sign in the text is not taken for a
    // placeholder. The text is escaped, as it stands between HTML tags.
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none; font-weight:600\">%3</a>")
        .arg(target, color.name(QColor::HexArgb), text.toHtmlEscaped());
}

} // namespace

VTermsPrivacyPolicy::VTermsPrivacyPolicy(VTermsPrivacyPolicyOptions options, QWidget* parent)
    : QLabel(parent), options_(std::move(options))
{
    setFont(textTheme().bodySmall.font());
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setOpenExternalLinks(false);
    exposeLinksToAccessibility(this);
    connect(this, &QLabel::linkActivated, this, [this](const QString& target) {
        // A target other than the terms link counts as the privacy link; these two names are the
        // ones compose() writes.
        openConfigured(target == QLatin1String(kTermsLink) ? kTermsKey : kPrivacyKey);
    });
    compose();
}

void VTermsPrivacyPolicy::openConfigured(const char* key) const
{
    if (!options_.config || !options_.config->isLoaded()) {
        return;
    }
    const QString address = options_.config->value(QString::fromLatin1(key)).trimmed();
    if (!address.isEmpty()) {
        helpers::vLaunchUrl(address);
    }
}

void VTermsPrivacyPolicy::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        compose();
    }
}

void VTermsPrivacyPolicy::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // Tab comes onto the first link (Shift+Tab onto the last), so the sentence is no stop of its own.
    if (!hasSelectedText() && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        // Calls the base directly, because the override would report the link and the line below
        // would report it again.
        QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    }
    reportFocusedLink(this);
}

bool VTermsPrivacyPolicy::focusNextPrevChild(bool next)
{
    // False means there was no further link to step to, and the focus then leaves the label.
    const bool within = QLabel::focusNextPrevChild(next);
    if (within) {
        reportFocusedLink(this);
    }
    return within;
}

void VTermsPrivacyPolicy::showEvent(QShowEvent* event)
{
    compose();
    QLabel::showEvent(event);
}

void VTermsPrivacyPolicy::compose()
{
    if (composing_) {
        return;
    }
    // setPalette() below can send a palette change, which without this flag would call compose()
    // again through changeEvent().
    composing_ = true;
    const AppTheme& theme = appTheme(this);
    const CoreTexts& texts = l10n(this).core();
    const QColor linkColor = options_.linkColor.value_or(ThemeColor(&ComponentColors::primaryText)).resolve(theme);
    const QColor textColor = options_.textColor.value_or(ThemeColor(&ColorScheme::onSurfaceVariant)).resolve(theme);
    QPalette own = palette();
    own.setColor(QPalette::WindowText, textColor);
    setPalette(own);
    setText(texts.termsLead().toHtmlEscaped() + link(QString::fromLatin1(kTermsLink), texts.termsOfService(), linkColor)
            + texts.termsMiddle().toHtmlEscaped()
            + link(QString::fromLatin1(kPrivacyLink), texts.termsPrivacyPolicy(), linkColor)
            + texts.termsEnd().toHtmlEscaped());
    composing_ = false;
}

} // namespace velmora
