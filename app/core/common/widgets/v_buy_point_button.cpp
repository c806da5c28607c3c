/*
 * A preset elevated button that pushes the subscription route when pressed and refreshes its label
 * on a language change and at each show.
 */
#include "core/common/widgets/v_buy_point_button.h"

#include "core/l10n/core_texts.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/theme/text_theme.h"
#include "l10n/l10n_helper.h"

#include <QEvent>

namespace velmora {

VBuyPointButton::VBuyPointButton(std::optional<QString> slug, QWidget* parent)
    : VElevatedButton(QString(), {}, {.icon = QStringLiteral("rocket_launch")}, parent), slug_(std::move(slug))
{
    // Its label is body text, not the primary buttons' label style.
    setFont(textTheme().bodyMedium.font());
    // The router is looked up at the press, not at construction, when the button may not yet be in
    // its final place; without a router the press does nothing.
    setOnPressed([this] {
        if (AppRouter* router = AppRouter::of(this)) {
            ArgumentMap arguments;
            // Without a slug the key is left out altogether, not sent empty.
            if (slug_) {
                arguments.emplace(QStringLiteral("slug"), *slug_);
            }
            router->push(QStringLiteral("/service-subscribe"), std::move(arguments));
        }
    });
    retranslate();
}

void VBuyPointButton::retranslate()
{
    setText(l10n(this).core().buyPointSubscribeNow());
    setAccessibleName(text());
    updateGeometry();
}

void VBuyPointButton::changeEvent(QEvent* event)
{
    VElevatedButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VBuyPointButton::showEvent(QShowEvent* event)
{
    retranslate();
    VElevatedButton::showEvent(event);
}

} // namespace velmora
