/*
 * Paints one composer file as a fixed square, with a remove button or a spinner as child widgets
 * in its corner. The constructor copies the entry and nothing updates that copy, so a changed
 * upload state needs a new tile. For a picture it also starts a background read; until the
 * thumbnail arrives, and for good if the file can't be read, paintEvent draws the card used for
 * documents with a picture icon.
 */
#include "features/chat/presentation/widgets/chat_file_tile.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_surface.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_controller.h"
#include "core/utils/image_decoding.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_composer_icons.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QtConcurrent>

namespace velmora {

namespace {

constexpr int kRemoveSize = 22;
constexpr qreal kIconSize = 24;

// Opening, reading and decoding run on the thread pool, and the worker holds its own copy of the
// path, so it needs nothing from the tile. A file that can't be opened or decoded gives a null
// image, which paintEvent treats like a thumbnail that hasn't come yet.
QCoro::Task<QImage> thumbnailOf(QString path)
{
    QFuture<QImage> reading = QtConcurrent::run([path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return QImage();
        }
        // Twice the tile's side, 160 for 80, so that a display with two pixels per unit still has
        // enough detail.
        const QSize cover(ChatFileTile::kSize * 2, ChatFileTile::kSize * 2);
        return decodeImage(file.readAll(), cover).value_or(QImage());
    });
    co_return co_await reading;
}

} // namespace

ChatFileTile::ChatFileTile(const ComposerFile& file, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), file_(file)
{
    setObjectName(QStringLiteral("chatFileTile"));
    setFixedSize(kSize, kSize);
    remove_ = new VIconButton(QStringLiteral("close"), 16, ThemeColor(&ColorScheme::onError), QString(), this, 3);
    remove_->setObjectName(QStringLiteral("chatFileRemove"));
    remove_->setFixedSize(kRemoveSize, kRemoveSize);
    remove_->move(kSize - kRemoveSize - 2, 2);
    // The callback is called without a check, and an empty std::function throws, so the creator of
    // the tile must pass a real one.
    connect(remove_, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] { onRemove(); });
    spinner_ = new VLoader(1.5, 16, this);
    // The button of 22 sits at 56, 2 and the spinner of 16 at 59, 5, so both have their centre at
    // 67, 13. Change the sizes and offsets together.
    spinner_->move(kSize - 16 - 5, 5);
    remove_->setVisible(!file_.uploading);
    spinner_->setVisible(file_.uploading);
    AccessibleTraits::of(this).setRole(QAccessible::Graphic);
    keepTranslated(this, [this](const AppLocalizations&) { applyTexts(); });
    if (file_.image) {
        // The tile is the context of this connection: if it is destroyed while the picture is
        // still being read, the callback isn't run and no dead widget is touched.
        QCoro::connect(thumbnailOf(file_.path), this, [this](QImage image) {
            thumbnail_ = std::move(image);
            update();
        });
    }
}

void ChatFileTile::applyTexts()
{
    const ChatTexts& texts = l10n(this).chat();
    remove_->setAccessibleName(texts.chatFileRemove(file_.name));
    remove_->setToolTip(texts.chatFileRemove(file_.name));
    setAccessibleName(file_.uploading ? texts.chatFileUploading(file_.name) : file_.name);
    setToolTip(file_.name);
}

QSize ChatFileTile::sizeHint() const
{
    return {kSize, kSize};
}

void ChatFileTile::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The name and size are drawn by hand with heights measured in paintEvent, so a new font needs
    // a repaint.
    if (event->type() == QEvent::FontChange) {
        update();
    }
}

void ChatFileTile::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (file_.image && !thumbnail_.isNull()) {
        QPainterPath shape;
        shape.addRoundedRect(box, tokens::radiusMedium, tokens::radiusMedium);
        painter.save();
        painter.setClipPath(shape);
        // The picture fills the box and keeps its proportions. In the box of 79, a 160 by 120
        // thumbnail becomes about 105 by 79, is centred, and loses about 13 on the left and right
        // to the clip path.
        const QSizeF scaled = QSizeF(thumbnail_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), thumbnail_);
        // Lifts the rounded clip again, so that it doesn't apply to the failure mark and the red
        // disc drawn below.
        painter.restore();
    } else {
        paintSurface(painter, box,
                     {.fill = ThemeColor(&ColorScheme::surfaceContainer),
                      .border = ThemeColor(&ColorScheme::outline).withOpacity(0.2),
                      .radius = tokens::radiusMedium},
                     theme);
        const ChatTexts& texts = l10n(this).chat();
        const QRectF iconBox(box.center().x() - kIconSize / 2, box.top() + 12, kIconSize, kIconSize);
        icon(file_.image ? QStringLiteral("image") : fileTypeIconOf(file_.name), kIconSize, theme.colors.primary)
            .paint(&painter, iconBox.toRect());
        const QRectF textBox = box.adjusted(6, 40, -6, -4);
        painter.setFont(theme.text.labelSmall.font());
        painter.setPen(theme.colors.onSurface);
        const QFontMetricsF metrics(painter.font());
        painter.drawText(QRectF(textBox.left(), textBox.top(), textBox.width(), metrics.height()), Qt::AlignCenter,
                         metrics.elidedText(file_.name, Qt::ElideRight, textBox.width()));
        painter.setPen(theme.colors.onSurfaceVariant);
        // The text takes the size in units of 1024 bytes: 512000 bytes are passed as 500.
        painter.drawText(QRectF(textBox.left(), textBox.top() + metrics.height(), textBox.width(), metrics.height()),
                         Qt::AlignCenter, texts.chatFileSize(double(file_.size) / 1024.0));
    }
    if (file_.failed) {
        const QRectF mark(4, 4, 18, 18);
        painter.setPen(Qt::NoPen);
        // A disk in the surface colour lies under the error icon, so the mark stays readable on
        // top of a picture.
        painter.setBrush(theme.colors.surface);
        painter.drawEllipse(mark);
        icon(QStringLiteral("error"), 18, theme.colors.error).paint(&painter, mark.toRect());
    }
    if (!file_.uploading) {
        // The remove control's red disc, under its cross.
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(theme.colors.error, 0.8));
        painter.drawEllipse(QRectF(remove_->geometry()));
    }
}

} // namespace velmora
