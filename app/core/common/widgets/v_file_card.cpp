#include "core/common/widgets/v_file_card.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/v_check_box.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/l10n/core_texts.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/file_names.h"
#include "l10n/l10n_helper.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {
namespace {

constexpr qreal kIconWidth = 25;
constexpr qreal kCardRadius = 10;
constexpr qreal kBorderWidth = 0.5;
constexpr qreal kBorderOpacity = 0.4;
constexpr int kGap = 8;
constexpr int kSizeGap = 5;
constexpr int kSelectableEndWidth = 48;
constexpr qreal kStatusDot = 8;

// One line of text cut with an ellipsis where the width ends; the whole text is its tooltip.
class ElidedLabel : public VLabel {
public:
    using VLabel::VLabel;

    QSize minimumSizeHint() const override { return {0, VLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, VLabel::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.setFont(font());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
};

ElidedLabel* elided(const QString& text, const TextStyle& style, std::optional<ThemeColor> color = std::nullopt)
{
    auto* label = new ElidedLabel(text, style, color);
    label->setToolTip(text);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}


// The small dot of the status colour before its label.
class StatusDot : public QWidget {
public:
    StatusDot(ThemeColor color, QWidget* parent) : QWidget(parent), color_(std::move(color))
    {
        setFixedSize(qCeil(kStatusDot), qCeil(kStatusDot));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_.resolve(appTheme(this)));
        painter.drawEllipse(QRectF(rect()));
    }

private:
    ThemeColor color_;
};

} // namespace

QString fileTypeImageResource(FileTypeImage type)
{
    switch (type) {
    case FileTypeImage::pdf:
        return QStringLiteral(":/images/pdf_icon.svg");
    case FileTypeImage::word:
        return QStringLiteral(":/images/word.svg");
    case FileTypeImage::powerpoint:
        return QStringLiteral(":/images/powerpoint.svg");
    case FileTypeImage::document:
        break;
    }
    return {};
}

FileTypeImage fileTypeImageOf(const QString& name, const QString& mimeType)
{
    const QString extension = helpers::fileExtension(name);
    if (extension == u"pdf") {
        return FileTypeImage::pdf;
    }
    if (extension == u"doc" || extension == u"docx") {
        return FileTypeImage::word;
    }
    if (extension == u"ppt" || extension == u"pptx") {
        return FileTypeImage::powerpoint;
    }
    const QString type = mimeType.toLower();
    if (type == u"application/pdf") {
        return FileTypeImage::pdf;
    }
    if (type == u"application/msword" || type == u"application/doc" || type == u"application/docx"
        || type == u"application/vnd.openxmlformats-officedocument.wordprocessingml.document") {
        return FileTypeImage::word;
    }
    if (type == u"application/vnd.ms-powerpoint" || type == u"application/ppt" || type == u"application/pptx"
        || type == u"application/vnd.openxmlformats-officedocument.presentationml.presentation") {
        return FileTypeImage::powerpoint;
    }
    return FileTypeImage::document;
}

VFileCard::VFileCard(VFileCardOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options))
{
    const CoreTexts& texts = l10n(this).core();
    if (options_.file) {
        const QString& file = *options_.file;
        name_ = file.mid(file.lastIndexOf(u'/') + 1);
        path_ = file;
        size_ = texts.sizeInKilobytes(QString::number(double(QFileInfo(file).size()) / 1024, 'f', 2));
        type_ = fileTypeImageOf(name_);
    } else {
        name_ = options_.name.value_or(QStringLiteral("-"));
        path_ = options_.path.value_or(QDir::tempPath() + u'/' + name_);
        size_ = options_.size.value_or(QStringLiteral("-"));
        type_ = fileTypeImageOf(options_.name.value_or(QString()), options_.mimeType.value_or(QString()));
    }
    setAccessibleName(name_);
    options_.compact ? buildCompact() : buildFull();
}

QString VFileCard::nameText() const
{
    return name_;
}

QString VFileCard::pathText() const
{
    return path_;
}

QString VFileCard::sizeText() const
{
    return size_;
}

void VFileCard::buildCompact()
{
    const TextTheme text = AppTheme::buildTextTheme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    const QString position = options_.index ? QString::number(*options_.index + 1) : QStringLiteral("-");
    row->addWidget(new VLabel(position, text.bodyMedium.withWeight(700)), 0, Qt::AlignTop);
    auto* name = new VLabel(name_, text.bodyMedium.withWeight(700));
    name->setWordWrap(true);
    row->addWidget(name, 1, Qt::AlignTop);
}

void VFileCard::buildFull()
{
    const TextTheme text = AppTheme::buildTextTheme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(tokens::spaceMd), int(tokens::spaceMd), int(tokens::spaceMd), int(tokens::spaceMd));
    row->setSpacing(kGap);

    const QString image = fileTypeImageResource(type_);
    QWidget* icon = image.isEmpty() ? static_cast<QWidget*>(new VIcon(QStringLiteral("description"), kIconWidth,
                                                                      ThemeColor(&ColorScheme::primary)))
                                    : new VSvgPicture(image, kIconWidth);
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* details = new QVBoxLayout;
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(0);
    details->addWidget(elided(name_, text.bodySmall.withWeight(700)));
    details->addWidget(elided(path_, text.bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant)));
    details->addSpacing(kSizeGap);
    details->addWidget(elided(size_, text.bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant)));
    row->addLayout(details, 3);

    const bool hasEnd = options_.selectable || options_.trailing || options_.statusLabel;
    if (!hasEnd) {
        return;
    }
    auto* end = new QVBoxLayout;
    end->setContentsMargins(0, 0, 0, 0);
    end->setSpacing(int(tokens::spaceXs));
    end->setAlignment(Qt::AlignCenter);
    if (options_.trailing && !options_.selectable) {
        end->addWidget(options_.trailing, 0, Qt::AlignRight | Qt::AlignVCenter);
    } else if (options_.trailing) {
        options_.trailing->hide();
        options_.trailing->setParent(this);
    }
    if (options_.selectable) {
        check_ = new VCheckBox;
        check_->setAccessibleName(name_);
        check_->setCursor(Qt::PointingHandCursor);
        connect(check_, &QCheckBox::toggled, this, [this](bool checked) {
            if (checked != selected_) {
                setSelected(checked);
            }
        });
        end->addWidget(check_, 0, Qt::AlignCenter);
    }
    if (options_.statusLabel) {
        auto* chip = new QHBoxLayout;
        chip->setSpacing(int(tokens::spaceXs));
        chip->addWidget(new StatusDot(options_.statusColor.value_or(ThemeColor(&ColorScheme::primary)), this), 0,
                        Qt::AlignVCenter);
        chip->addWidget(new VLabel(*options_.statusLabel, text.bodySmall.withSize(10).withWeight(700)), 0,
                        Qt::AlignVCenter);
        end->addLayout(chip);
    }
    auto* endBox = new QWidget;
    endBox->setLayout(end);
    if (options_.selectable) {
        endBox->setMinimumWidth(kSelectableEndWidth);
    }
    row->addWidget(endBox, 0, Qt::AlignVCenter);
    if (options_.selectable) {
        setCursor(Qt::PointingHandCursor);
        // A click anywhere toggles its check box, which is what a reader and the keyboard use.
        setAccessibleRole(this, QAccessible::Grouping);
    }
}

void VFileCard::setSelected(bool selected)
{
    if (!options_.selectable) {
        return;
    }
    selected_ = selected;
    if (check_ && check_->isChecked() != selected) {
        const QSignalBlocker quiet(check_);
        check_->setChecked(selected);
    }
    update();
    if (options_.onSelected) {
        options_.onSelected(options_.file, selected_);
    }
}

void VFileCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (options_.selectable && !options_.compact && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        setSelected(!selected_);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void VFileCard::paintEvent(QPaintEvent*)
{
    if (options_.compact) {
        return;
    }
    const AppTheme& theme = appTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor edge = selected_ ? theme.colors.primary : withOpacity(theme.colors.onSurface, kBorderOpacity);
    const qreal width = selected_ ? 1.5 : kBorderWidth;
    painter.setPen(QPen(edge, width));
    painter.setBrush(theme.colors.surface);
    const qreal inset = width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCardRadius, kCardRadius);
}

} // namespace velmora
