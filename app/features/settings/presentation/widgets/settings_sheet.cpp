/*
 * Stacks a heading and one SettingsChoiceRow per choice, and wraps each choice's handler so that a
 * press runs it and then closes the surrounding overlay. The rows are children of the sheet, so
 * rows_ holds plain pointers that Qt's parent ownership keeps valid.
 */
#include "features/settings/presentation/widgets/settings_sheet.h"

#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/v_label.h"
#include "core/theme/tokens.h"
#include "features/settings/presentation/widgets/settings_choice_row.h"

#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kPreferredWidth = 420;

} // namespace

SettingsSheet::SettingsSheet(const QString& title, std::vector<SettingsChoice> choices, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(tokens::spaceSm), qRound(tokens::spaceXl), qRound(tokens::spaceSm),
                               qRound(tokens::spaceLg));
    column->setSpacing(qRound(tokens::spaceXs));
    auto* heading = new VLabel(title, textTheme().titleLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), this);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    heading->setWordWrap(true);
    heading->setContentsMargins(qRound(tokens::spaceLg), 0, qRound(tokens::spaceLg), qRound(tokens::spaceSm));
    column->addWidget(heading);
    // The vector was passed by value, so moving handlers out of it leaves the caller's own copy
    // alone.
    for (SettingsChoice& choice : choices) {
        auto* row = new SettingsChoiceRow(choice.label, choice.current,
                                          [this, onPressed = std::move(choice.onPressed)] {
                                              // Calling an empty std::function would throw; a
                                              // choice without a handler just closes the sheet.
                                              // The handler must not delete the sheet, which is
                                              // used again right after it.
                                              if (onPressed) {
                                                  onPressed();
                                              }
                                              if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
                                                  overlay->close();
                                              }
                                          },
                                          this);
        rows_.push_back(row);
        column->addWidget(row);
    }
}

QSize SettingsSheet::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    // A hint of 300 becomes 420, while 500 stays 500.
    return {qMax(hint.width(), kPreferredWidth), hint.height()};
}

} // namespace velmora
