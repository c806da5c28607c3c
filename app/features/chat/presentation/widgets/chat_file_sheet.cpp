/*
 * Builds the sheet's column of rows and passes presses on the gallery link and the document entry
 * to the two callbacks given to the constructor. The sheet does no picking and doesn't know how
 * one ends, so its owner reports the work through setBusy. The labels are created empty and get
 * their words in the keepTranslated callback, which also names the controls for assistive tools.
 */
#include "features/chat/presentation/widgets/chat_file_sheet.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/common/widgets/v_text_button.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kWidth = 420;
// The wide window's sheet lays its round close button over the top-right corner: the heading row keeps
// clear of it so the gallery link does not run into it.
constexpr int kCloseClearance = 28;

} // namespace

ChatFileSheet::ChatFileSheet(std::function<void()> onGallery, std::function<void()> onDocuments, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chatFileSheet"));
    auto* column = new QVBoxLayout(this);
    const int pad = int(tokens::spaceLg);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(tokens::spaceMd));

    progress_ = new QProgressBar(this);
    // An equal minimum and maximum puts QProgressBar in its busy mode, which runs without a
    // percentage: the sheet is told that work goes on, not how far it has come.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(3);
    // A hidden widget takes no room in a box layout, so the rows below move down when the bar
    // appears.
    progress_->hide();
    column->addWidget(progress_);

    auto* photos = new QHBoxLayout;
    photos->setContentsMargins(0, 0, kCloseClearance, 0);
    auto* heading = new VLabel(QString(), textTheme().titleMedium, ThemeColor(&ColorScheme::onSurface), this);
    photos->addWidget(heading, 1);
    gallery_ = new VTextButton(QString(), std::move(onGallery),
                               {.icon = QStringLiteral("photo_library"),
                                .style = {.foregroundColor = ThemeColor(&ComponentColors::primaryText)}},
                               this);
    gallery_->setObjectName(QStringLiteral("chatViewGallery"));
    photos->addWidget(gallery_);
    column->addLayout(photos);

    auto* divider = new VSurface({.fill = ThemeColor(&ColorScheme::outlineVariant), .radius = 0}, this);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    documents_ = new VTapArea(std::move(onDocuments), {.radius = tokens::radiusSmall, .stateColor = ThemeColor(&ColorScheme::onSurface)}, this);
    documents_->setObjectName(QStringLiteral("chatUploadFile"));
    // The layout belongs to the tap area itself, so the icon and the words are its children and
    // the whole row lies inside what can be pressed.
    auto* entry = new QHBoxLayout(documents_);
    entry->setContentsMargins(int(tokens::spaceSm), int(tokens::spaceSm), int(tokens::spaceSm), int(tokens::spaceSm));
    entry->setSpacing(int(tokens::spaceMd));
    entry->addWidget(new VIcon(QStringLiteral("upload_file"), 24, ThemeColor(&ComponentColors::primaryText), documents_));
    auto* label = new VLabel(QString(), textTheme().bodyLarge, ThemeColor(&ColorScheme::onSurface), documents_);
    entry->addWidget(label, 1);
    column->addWidget(documents_);
    setMinimumWidth(kWidth);

    // The heading and the label are captured because no member holds them; both live inside the
    // sheet. The document entry needs an accessible name of its own, as its words belong to a
    // child label.
    keepTranslated(this, [this, heading, label](const AppLocalizations& texts) {
        heading->setText(texts.chat().chatFilePhotos());
        gallery_->setText(texts.chat().chatFileViewGallery());
        label->setText(texts.chat().chatFileUploadFile());
        documents_->setAccessibleName(texts.chat().chatFileUploadFile());
        setAccessibleName(texts.chat().chatComposerAttachFile());
    });
}

// Both ways of choosing are switched off together, so no second pick starts from here while one is
// prepared. Pair a call with true with one with false on each way out, a cancelled or failed pick
// included, or the entries stay disabled.
void ChatFileSheet::setBusy(bool busy)
{
    progress_->setVisible(busy);
    gallery_->setEnabled(!busy);
    documents_->setEnabled(!busy);
}

} // namespace velmora
