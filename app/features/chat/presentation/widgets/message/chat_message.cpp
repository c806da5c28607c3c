/*
 * Shows one chat message as a row: `bind` stores the fields and derives which parts they call for,
 * and `rebuild` then makes a fresh content widget holding an avatar beside a column of those
 * parts. Each build helper parents its widgets to that content and records them in members, which
 * are cleared before the next build. Copy, export and share states live outside the row, keyed by
 * message id, and `showFlags` puts them on the buttons after a build and on each matching change
 * signal. Heights are measured through the layout and kept by message id, shape and width until a
 * layout request drops them.
 */
#include "features/chat/presentation/widgets/message/chat_message.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_file_card.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_markdown.h"
#include "core/common/widgets/v_pressable.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_user_avatar.h"
#include "core/responsive/device_type.h"
#include "core/route/app_router.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/html_text.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/export/answer_exports.h"
#include "features/chat/presentation/widgets/action_bottom_sheet.h"
#include "features/chat/presentation/widgets/chat_agent_chip.h"
#include "features/chat/presentation/widgets/chat_articles.h"
#include "features/chat/presentation/widgets/chat_download_button.h"
#include "features/chat/presentation/widgets/chat_image_slideshow.h"
#include "features/chat/presentation/widgets/chat_reply_message.h"
#include "features/chat/presentation/widgets/chat_source_card.h"
#include "features/chat/presentation/widgets/chat_source_chip.h"
#include "features/chat/presentation/widgets/chat_source_images.h"
#include "features/chat/presentation/widgets/message/chat_message_flags.h"
#include "features/chat/presentation/widgets/message/chat_message_heights.h"
#include "features/chat/presentation/widgets/message/chat_message_pictures.h"
#include "features/chat/presentation/widgets/message/chat_pill_button.h"
#include "l10n/l10n_helper.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(lcChatMessage, "velmora.chat.message")

constexpr int kChipGap = 10;
constexpr int kBodyGap = 10;
constexpr int kReplyGap = 8;
constexpr int kActionGap = 12;
constexpr qreal kEditedSize = 8;

// A part that only reacts as a whole: what it holds takes no pointer of its own.
class PressableFrame final : public VPressable {
public:
    // The content arrives without this frame as its parent; adding it to the layout hands it over,
    // so the frame deletes it. The frame has no margins and therefore takes exactly the content's
    // size.
    PressableFrame(QWidget* content, qreal radius, QWidget* parent) : VPressable(parent), radius_(radius)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        // Without this the content, which covers the whole frame, would be the widget under the
        // pointer and could keep hover and presses from the button.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A radius above half the height would make the corners overlap, so it is capped: 20 in a
        // frame 30 high is drawn as 15.
        const qreal radius = std::min(radius_, height() / 2.0);
        paintStateLayer(painter, rect(), radius, theme.colors.onSurface, InteractionState::of(*this, focus_),
                        tokens::rowStates);
        // Keyboard focus alone is not enough for the ring: `focus_` also decides whether it should
        // be seen at the moment.
        if (hasFocus() && focus_.visible()) {
            paintFocusRing(painter, rect(), radius, theme.components.focusRing);
        }
    }
    // The whole rectangle takes presses, including the corners that lie outside the rounded
    // highlight.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:
    qreal radius_;
    KeyboardFocus focus_{this};
};

// The "In progress" chip: a status, not a control.
class ProgressChip final : public QWidget {
public:
    explicit ProgressChip(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The label is painted by hand, with no child label behind it, so assistive technology
        // learns the text only from this name.
        setAccessibleName(label_);
        setAccessibleRole(this, QAccessible::StaticText);
    }
    // With the fixed size policy this hint is the chip's actual size. It is measured with the
    // widget's current font and rounded up so the text is not clipped: a text 60.2 wide with a
    // padding of 8 on both sides asks for 77.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        return {qCeil(metrics.horizontalAdvance(label_) + 2 * tokens::spaceSm),
                qCeil(metrics.height() + 2 * tokens::spaceXs)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintSurface(painter, rect(), {.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1), .radius = tokens::radiusSmall},
                     theme);
        painter.setFont(font());
        painter.setPen(theme.components.primaryText);
        painter.drawText(rect(), Qt::AlignCenter, label_);
    }
private:
    QString label_;
};

QFont progressFont()
{
    return textTheme().labelSmall.withWeight(600).font();
}

} // namespace

ChatMessage::ChatMessage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent),
      dependencies_(std::move(dependencies)),
      flags_(dependencies_.flags ? dependencies_.flags : std::make_shared<ChatMessageFlags>()),
      heights_(dependencies_.heights ? dependencies_.heights : std::make_shared<ChatMessageHeights>()),
      row_(new QHBoxLayout(this))
{
    // The gap to the next message lies inside the row as its bottom margin, so each height this
    // widget reports already includes it.
    row_->setContentsMargins(0, 0, 0, kBubbleGap);
    row_->setSpacing(0);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The flags can be shared by many rows, so each of them hears every change and answers only
    // for its own id. Before the first `bind` the id means nothing, hence the `bound_` check.
    // Having `this` as the context ends the connection with the row, even when the flags live on.
    connect(flags_.get(), &ChatMessageFlags::changed, this, [this](qint64 id) {
        if (bound_ && id == fields_.id) {
            showFlags();
        }
    });
    if (dependencies_.exports) {
        connect(dependencies_.exports.get(), &AnswerExports::flagsChanged, this, [this](qint64 id) {
            if (bound_ && id == fields_.id) {
                showFlags();
            }
        });
    }
    // The texts are built into the parts: a new language builds them again.
    keepTranslated(this, [this](const AppLocalizations&) {
        // A row that was never bound has no fields to build from and will pick up the language in
        // force when `bind` comes.
        if (bound_) {
            rebuild();
        }
    });
}

ChatMessage::~ChatMessage() = default;

// The parts must be derived before `rebuild`, which reads them to decide what to create. A
// language change calls `rebuild` alone and so reuses the same fields and parts. Nothing is
// compared with the earlier message: binding the same one again builds everything anew.
void ChatMessage::bind(ChatMessageFields fields)
{
    fields_ = std::move(fields);
    parts_ = chatMessagePartsOf(fields_);
    bound_ = true;
    rebuild();
}

// Only forgets the pointers and deletes nothing: the widgets belong to the old content and go with
// it. Resetting all of them is what lets a null member mean "this part is left out" after a build
// that skips it. A new part member needs a line here, or it would dangle after the next `rebuild`.
void ChatMessage::clearParts()
{
    ownAvatar_ = nullptr;
    avatar_ = nullptr;
    header_ = nullptr;
    name_ = nullptr;
    time_ = nullptr;
    failureIcon_ = nullptr;
    sourcesChip_ = nullptr;
    papersChip_ = nullptr;
    agentChip_ = nullptr;
    progressChip_ = nullptr;
    retry_ = nullptr;
    reply_ = nullptr;
    sourceCards_ = nullptr;
    sourceImages_ = nullptr;
    pictures_ = nullptr;
    files_.clear();
    text_ = nullptr;
    edited_ = nullptr;
    copy_ = nullptr;
    export_ = nullptr;
    share_ = nullptr;
    followUps_ = nullptr;
    followUpCards_.clear();
    followUpButtons_.clear();
}

// Retires the old content first, then clears the pointers, computes the shape, builds the parts
// from top to bottom, and applies the flags last. The builders run in the order of the column,
// each followed or preceded by its own spacing, so a left-out part leaves no gap.
void ChatMessage::rebuild()
{
    if (content_) {
        // It may be the one whose press led here: it goes once that event is over.
        row_->removeWidget(content_);
        content_->hide();
        // Detached here, the old content stops being a child of this row at once, although its
        // deletion waits for the event loop.
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    clearParts();
    // The shape is part of the key under which heights are kept. Language and device type go into
    // it because translated labels and sizes can change the height while the message stays the
    // same, so it is computed on each build, not just in `bind`.
    shape_ = chatMessageShapeOf(fields_, l10n(this).localeName(), isDesktopDevice(this));
    auto* content = new QWidget(this);
    // Set before any builder runs, since they parent their widgets to `content_`. The content
    // joins the row's layout only at the end, when it is complete.
    content_ = content;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kAvatarGap);
    row->addWidget(buildAvatar(), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addLayout(column, 1);
    if (parts_.header) {
        column->addWidget(buildHeader());
        column->addSpacing(int(tokens::spaceXs));
    }
    if (parts_.replyPreview) {
        column->addWidget(buildReply());
        column->addSpacing(kReplyGap);
    }
    if (parts_.sourceCards) {
        column->addWidget(buildSourceCards());
        column->addSpacing(int(tokens::spaceSm));
    }
    // The position key is the message id as text, such as "42" for id 42, so messages with the
    // same pictures still have separate keys in the shared positions.
    if (parts_.sourceImages) {
        sourceImages_ = new ChatSourceImages(sourceImageUrlsOf(fields_.sources),
                                             {.height = 120,
                                              .spacing = 8,
                                              .maxWidth = tokens::contentWide,
                                              .margin = QMargins(0, 4, 0, 4),
                                              .borderRadius = 12,
                                              .images = dependencies_.images,
                                              .positions = dependencies_.positions,
                                              .positionKey = QString::number(fields_.id)},
                                             content);
        column->addWidget(sourceImages_);
    }
    // The one part built without a condition: each bound message has a text widget, even for an
    // empty text.
    buildBody(column);
    if (parts_.actions) {
        column->addSpacing(int(tokens::spaceSm));
        column->addWidget(buildActionButtons(), 0, Qt::AlignLeft);
    }
    if (parts_.followUps) {
        column->addSpacing(int(tokens::spaceLg));
        column->addWidget(buildFollowUpQuestions());
    }
    row_->addWidget(content);
    // A hidden row shows its parts when it is shown: laid out now, they would be at no width of theirs.
    if (isVisible()) {
        content->show();
    }
    // The buttons are created in their resting look, so a message that was just copied or is still
    // exporting would lose that state on a rebuild without this call.
    showFlags();
    updateGeometry();
}

// Returns what goes into the row, which is not always the avatar itself: the person's own avatar
// comes wrapped in a pressable frame that leads to the profile page, while others' avatars are
// returned bare and cannot be pressed.
QWidget* ChatMessage::buildAvatar()
{
    // Being one's own message outweighs being a bot's: with both set, the avatar comes from the
    // fields and not from the app's icon.
    const bool assistant = fields_.isBot && !fields_.isMe;
    VUserAvatarOptions options{
        .image = assistant ? std::optional<ImageSource>(ImageSource::file(QStringLiteral(":/logo/app_icon.svg")))
                           : fields_.avatar,
        .radius = isDesktopDevice(this) ? 20.0 : 16.0,
        .name = fields_.authorName,
        .hideStatus = true};
    avatar_ = new VUserAvatar(std::move(options), dependencies_.images);
    if (!fields_.isMe) {
        hideFromAccessibility(avatar_);
        // The avatar was created without a parent. Here it gets one by hand; in the branch below
        // the frame's layout adopts it.
        avatar_->setParent(content_);
        return avatar_;
    }
    // Half the avatar's height makes the highlight and the focus ring follow its circle: a hint of
    // 40 gives a radius of 20.
    auto* own = new PressableFrame(avatar_, avatar_->sizeHint().height() / 2.0, content_);
    own->setAccessibleName(l10n(this).chat().chatMessageOwnProfile());
    own->setToolTip(own->accessibleName());
    own->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(own, &VPressable::clicked, this, [this] {
        // With no router around the row the press does nothing. The page's result is taken and
        // ignored.
        if (AppRouter* router = AppRouter::of(this)) {
            QCoro::connect(router->push(QStringLiteral("/edit-profile")), this, [](const std::any&) {});
        }
    });
    ownAvatar_ = own;
    return own;
}

// Called only when `parts_.header` is set, and needs `authorName` to hold a value by then. From
// left to right come the name, the failure icon or time and the source chips; a stretch then
// pushes the agent chip and the progress chip or Retry to the right edge.
QWidget* ChatMessage::buildHeader()
{
    const ChatTexts& texts = l10n(this).chat();
    header_ = new QWidget(content_);
    auto* line = new QHBoxLayout(header_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(tokens::spaceSm));
    const std::optional<ThemeColor> grey =
        fields_.isFailed ? std::optional<ThemeColor>(ThemeColor(&ColorScheme::onSurfaceVariant)) : std::nullopt;
    name_ = new VLabel(fields_.authorName->trimmed(), textTheme().labelLarge.withWeight(700), grey, header_);
    // A name containing angle brackets is shown as typed instead of being read as rich text.
    name_->setTextFormat(Qt::PlainText);
    line->addWidget(name_);
    // The failure icon takes the place of the time: when both parts are set, only the icon is
    // built.
    if (parts_.failureIcon) {
        auto* failure = new VIcon(QStringLiteral("error"), 14, ThemeColor(&ColorScheme::onSurfaceVariant), header_);
        failure->setAccessibleName(texts.chatMessageNotSent());
        failure->setToolTip(texts.chatMessageNotSent());
        failureIcon_ = failure;
        line->addWidget(failure);
    } else if (parts_.time) {
        time_ = new VLabel(fields_.time, textTheme().bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), header_);
        line->addWidget(time_);
    }
    if (parts_.sourcesChip) {
        // The layout already puts its own spacing between neighbours, so only the difference to
        // `kChipGap` is added: with a spacing of 8, another 2 make 10.
        line->addSpacing(kChipGap - line->spacing());
        sourcesChip_ = new ChatSourceChip(fields_.sources, {}, {.images = dependencies_.images}, header_);
        line->addWidget(sourcesChip_);
    }
    if (parts_.papersChip) {
        line->addSpacing(kChipGap - line->spacing());
        // The panel's factory captures copies and not `this`, so it keeps the send handler and
        // services of the message it was built for, even if the row is bound to another one in the
        // meantime.
        ChatSourceChipOptions options{.images = dependencies_.images,
                                      .papersPanel =
                                          [send = fields_.onSendMessage, configuration = dependencies_.configuration,
                                           images = dependencies_.images](const std::vector<Article>& articles) -> QWidget* {
                                          return new ChatArticles(articles, send, {.configuration = configuration, .images = images});
                                      },
                                      .label = [](const AppLocalizations& all) { return all.chat().chatMessagePapers(); }};
        papersChip_ = new ChatSourceChip({}, fields_.articles, std::move(options), header_);
        line->addWidget(papersChip_);
    }
    line->addStretch(1);
    if (parts_.agentChip) {
        agentChip_ = new ChatAgentChip(fields_.agentType, header_);
        line->addWidget(agentChip_);
    }
    // Progress outweighs Retry, so a message being worked on offers no second attempt.
    if (parts_.progressChip) {
        auto* chip = new ProgressChip(texts.chatMessageInProgress(), header_);
        // The chip measures and paints its label with the widget's font, so this decides its size
        // as well as its look.
        chip->setFont(progressFont());
        progressChip_ = chip;
        line->addWidget(chip);
    } else if (parts_.retry) {
        retry_ = new ChatPillButton(QStringLiteral("refresh"), texts.chatMessageRetry(), header_);
        retry_->setTone(ChatPillButton::Tone::error);
        // The handler and id are read from the fields at the time of the press. With no handler
        // set, the press is ignored.
        connect(retry_, &ChatPillButton::clicked, this, [this] {
            if (fields_.onResend) {
                fields_.onResend(fields_.id);
            }
        });
        line->addWidget(retry_);
    }
    return header_;
}

// Wraps the quoted parent in one pressable frame, so a press anywhere on the quote calls
// `onParentTap`, if there is one.
QWidget* ChatMessage::buildReply()
{
    auto* preview = new ChatReplyMessage(fields_.parentAuthorName, fields_.parentText);
    auto* frame = new PressableFrame(preview, tokens::radiusSmall, content_);
    // The frame is the control that takes focus, so it has to carry the quote's text as its name.
    frame->setAccessibleName(preview->paragraph());
    connect(frame, &VPressable::clicked, this, [this] {
        if (fields_.onParentTap) {
            fields_.onParentTap();
        }
    });
    reply_ = frame;
    return frame;
}

// Lays the cards side by side in a strip inside a scroll area of fixed height. Cards are numbered
// from 1 in the order of the sources, so three sources show as 1, 2 and 3. Both scroll bars are
// off, yet a strip wider than the row still sits in a scrollable area.
QWidget* ChatMessage::buildSourceCards()
{
    auto* strip = new QWidget;
    auto* cards = new QHBoxLayout(strip);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(int(tokens::spaceSm));
    int index = 1;
    for (const ChatSource& source : fields_.sources) {
        cards->addWidget(new ChatSourceCard(index++, source, strip));
    }
    // The strip is stretched to the viewport when the cards don't fill it; this takes up the spare
    // width and keeps them on the left.
    cards->addStretch(1);
    sourceCards_ = new QScrollArea(content_);
    sourceCards_->setFrameShape(QFrame::NoFrame);
    sourceCards_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sourceCards_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sourceCards_->setFocusPolicy(Qt::NoFocus);
    sourceCards_->setWidgetResizable(true);
    sourceCards_->setFixedHeight(kSourceCardsHeight);
    sourceCards_->setWidget(strip);
    sourceCards_->viewport()->setAutoFillBackground(false);
    // Must come after `setWidget`, which turns background filling on for the widget it is given;
    // set earlier, it would be undone and the strip would paint over the page's surface.
    strip->setAutoFillBackground(false);
    return sourceCards_;
}

// Adds attachments, text and the edited mark straight to the given column. A bot's text loses its
// HTML tags and is rendered as markdown; anyone else's is rendered as HTML. Both widgets are held
// through the common `text_` pointer.
void ChatMessage::buildBody(QVBoxLayout* column)
{
    if (!fields_.attachments.empty()) {
        buildAttachments(column);
        column->addSpacing(kBodyGap);
    }
    if (fields_.isBot) {
        text_ = new VMarkdown(helpers::stripHtml(fields_.text), std::nullopt, content_);
    } else {
        VHtmlWidgetOptions options{.server = dependencies_.server};
        if (fields_.isFailed) {
            options.textColor = ThemeColor(&ColorScheme::onSurfaceVariant);
        }
        text_ = new VHtmlWidget(fields_.text, std::move(options), content_);
    }
    column->addWidget(text_);
    if (fields_.isEdited) {
        edited_ = new VLabel(l10n(this).chat().chatMessageEdited(), TextStyle{kEditedSize, 500},
                             ThemeColor(&ColorScheme::onSurfaceVariant), content_);
        column->addWidget(edited_);
    }
}

// Splits the attachments by MIME type, keeping their order within each group: pictures share one
// widget, and the rest get a card each below it. The prefix test is case-sensitive, so anything
// not starting with exactly "image/" becomes a file card. `openImageSlideshow` has to filter by
// the same test, because the index it gets counts pictures only.
void ChatMessage::buildAttachments(QVBoxLayout* column)
{
    std::vector<Attachment> pictures;
    std::vector<Attachment> others;
    for (const Attachment& attachment : fields_.attachments) {
        (attachment.mimetype.startsWith(QStringLiteral("image/")) ? pictures : others).push_back(attachment);
    }
    if (!pictures.empty()) {
        pictures_ = new ChatMessagePictures(pictures, fields_.isMe,
                                            {.images = dependencies_.images,
                                             .downloads = dependencies_.downloads,
                                             .serverAddress = dependencies_.serverAddress},
                                            [this](int index) { openImageSlideshow(index); }, content_);
        column->addWidget(pictures_);
    }
    const ChatTexts& texts = l10n(this).chat();
    for (const Attachment& file : others) {
        // Stays null for the person's own files, whose cards therefore have no download button.
        // Otherwise the box is created without a parent and handed to the card through its
        // options.
        QWidget* trailing = nullptr;
        if (!fields_.isMe) {
            trailing = new QWidget;
            trailing->setFixedHeight(80);
            auto* box = new QVBoxLayout(trailing);
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(new ChatDownloadButton(file, dependencies_.downloads), 0, Qt::AlignCenter);
        }
        auto* card = new VFileCard({.name = file.name,
                                    .size = ChatImageSlideshow::formatFileSize(file.size, texts),
                                    .path = texts.chatMessageFromApp(),
                                    .mimeType = file.mimetype,
                                    .trailing = trailing},
                                   content_);
        files_.push_back(card);
        column->addWidget(card);
    }
}

// Copy is made whenever this row of buttons is; Export and Share exist only if there is an exports
// service. The buttons start in their resting look, and `showFlags` sets their real state at the
// end of `rebuild`.
QWidget* ChatMessage::buildActionButtons()
{
    const ChatTexts& texts = l10n(this).chat();
    auto* row = new QWidget(content_);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(kActionGap);
    copy_ = new ChatPillButton(QStringLiteral("content_copy"), texts.chatMessageCopy(), row);
    connect(copy_, &ChatPillButton::clicked, this, &ChatMessage::copyToClipBoard);
    buttons->addWidget(copy_);
    if (const std::shared_ptr<AnswerExports> exports = dependencies_.exports) {
        export_ = new ChatPillButton(QStringLiteral("picture_as_pdf"), texts.chatMessageExport(), row);
        share_ = new ChatPillButton(QStringLiteral("share"), texts.chatMessageShare(), row);
        // The captured pointer keeps the service alive as long as the button's connection. Nothing
        // is done when the task ends: the loading state comes and goes through the service's
        // `flagsChanged` signal, matched by message id.
        connect(export_, &ChatPillButton::clicked, this, [this, exports] {
            QCoro::connect(exports->exportToPdf(this, fields_.id, fields_.text), this, [] {});
        });
        connect(share_, &ChatPillButton::clicked, this, [this, exports] {
            QCoro::connect(exports->sharePdf(this, fields_.id, fields_.text), this, [] {});
        });
        buttons->addWidget(export_);
        buttons->addWidget(share_);
    }
    return row;
}

// Builds a title line and below it one bordered card per question, in the order of the fields.
// Only the round add button in a card asks the question; the card itself has no click handler.
QWidget* ChatMessage::buildFollowUpQuestions()
{
    const ChatTexts& texts = l10n(this).chat();
    followUps_ = new QWidget(content_);
    auto* list = new QVBoxLayout(followUps_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(int(tokens::spaceSm));
    auto* title = new QHBoxLayout;
    title->setSpacing(int(tokens::spaceSm));
    title->addWidget(new VIcon(QStringLiteral("help"), 18, ThemeColor(&ComponentColors::primaryText), followUps_));
    title->addWidget(new VLabel(texts.chatMessageRelatedQuestions(), textTheme().titleSmall.withWeight(600),
                                ThemeColor(&ComponentColors::primaryText), followUps_));
    title->addStretch(1);
    list->addLayout(title);
    // The list's spacing already separates the title from the first card, so this adds just the
    // rest: with 16 and 8 for the two tokens, 8 more bring the gap to 16.
    list->addSpacing(int(tokens::spaceMd - tokens::spaceSm));
    for (const QString& question : fields_.followUpQuestions) {
        auto* card = new VSurface({.border = ThemeColor(&ColorScheme::outlineVariant), .radius = tokens::radiusMedium},
                                  followUps_);
        auto* inside = new QHBoxLayout(card);
        inside->setContentsMargins(int(tokens::spaceMd), int(tokens::spaceSm), int(tokens::spaceSm), int(tokens::spaceSm));
        inside->setSpacing(int(tokens::spaceMd));
        auto* text = new VLabel(question, textTheme().bodyMedium.withWeight(600), std::nullopt, card);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        inside->addWidget(text, 1);
        auto* add = new VIconButton(QStringLiteral("add"), 18, ThemeColor(&ComponentColors::primaryText),
                                    texts.chatMessageAskQuestion(question), card, 6);
        auto* disc = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.12), .radius = 99}, card);
        auto* discLayout = new QVBoxLayout(disc);
        discLayout->setContentsMargins(0, 0, 0, 0);
        // The button was made under the card before the disc existed. As siblings the later disc
        // would lie over it, so it moves inside.
        add->setParent(disc);
        discLayout->addWidget(add);
        inside->addWidget(disc, 0, Qt::AlignVCenter);
        // The question is captured by value, as a later `bind` replaces the list the loop's
        // reference points into. The handler is looked up at the press; without one the question
        // is only logged.
        connect(add, &VIconButton::clicked, this, [this, question] {
            if (fields_.onFollowUpQuestion) {
                fields_.onFollowUpQuestion(question);
            } else {
                qCDebug(lcChatMessage) << "Follow-up question tapped: " << question;
            }
        });
        // Both vectors grow together, so an index names the same question in the cards, the
        // buttons and the fields.
        followUpCards_.push_back(card);
        followUpButtons_.push_back(add);
        list->addWidget(card);
    }
    return followUps_;
}

// Brings the buttons in line with the current state, setting each look both ways, so it may run at
// any time and as often as needed. A null `copy_` tells that this message has no action buttons at
// all.
void ChatMessage::showFlags()
{
    if (!copy_) {
        return;
    }
    const ChatTexts& texts = l10n(this).chat();
    const bool copied = flags_->isCopied(fields_.id);
    copy_->setTone(copied ? ChatPillButton::Tone::primary : ChatPillButton::Tone::muted);
    copy_->setIconName(copied ? QStringLiteral("check") : QStringLiteral("content_copy"));
    copy_->setLabel(copied ? texts.chatMessageCopied() : texts.chatMessageCopy());
    if (dependencies_.exports && export_ && share_) {
        const bool exporting = dependencies_.exports->isExporting(fields_.id);
        const bool sharing = dependencies_.exports->isSharing(fields_.id);
        export_->setTone(exporting ? ChatPillButton::Tone::primary : ChatPillButton::Tone::muted);
        export_->setLoading(exporting);
        share_->setTone(sharing ? ChatPillButton::Tone::primary : ChatPillButton::Tone::muted);
        share_->setLoading(sharing);
    }
}

// Leaves the button alone: its "Copied" look follows from the flags' `changed` signal, which also
// reaches other rows that share the flags and show the same message.
void ChatMessage::copyToClipBoard()
{
    QGuiApplication::clipboard()->setText(copiedTextOf(fields_.text));
    flags_->markCopied(fields_.id);
}

// Collects the pictures again from the current fields, so `index` counts pictures, not
// attachments: with a picture, a document and another picture, the second picture is index 1.
// Nothing opens when there are no pictures or the row is hidden.
void ChatMessage::openImageSlideshow(int index)
{
    std::vector<Attachment> pictures;
    for (const Attachment& attachment : fields_.attachments) {
        if (attachment.mimetype.startsWith(QStringLiteral("image/"))) {
            pictures.push_back(attachment);
        }
    }
    if (pictures.empty() || !isVisible()) {
        return;
    }
    ChatImageSlideshowDependencies dependencies{
        .images = dependencies_.images,
        .serverAddress = dependencies_.serverAddress,
        .downloadButton = [downloads = dependencies_.downloads](const Attachment& picture) -> QWidget* {
            return new ChatDownloadButton(picture, downloads);
        }};
    QCoro::connect(ChatImageSlideshow::open(this, {.images = std::move(pictures), .initialIndex = index, .isMe = fields_.isMe},
                                            std::move(dependencies)),
                   this, [] {});
}

// An unbound row has no id to keep a height under and is measured directly. Otherwise the kept
// height is looked up by id, shape and width, and the layout is measured only on a miss: asked
// twice for width 600, it measures once. Whether the window is wider than `kWideAbove` is mixed in
// here and not in `rebuild`, because resizing the window does not build the parts again.
int ChatMessage::heightForWidth(int width) const
{
    if (!bound_) {
        return layout()->totalHeightForWidth(width);
    }
    // The sources' carousel is taller in a wide window.
    const std::size_t shape = qHashMulti(shape_, window()->width() > ChatSourceImages::kWideAbove);
    if (const std::optional<int> kept = heights_->heightOf(fields_.id, shape, width)) {
        return *kept;
    }
    const int height = layout()->totalHeightForWidth(width);
    heights_->keep(fields_.id, shape, width, height);
    return height;
}

bool ChatMessage::event(QEvent* event)
{
    // A part asks for another height (a picture loaded, a text unfolded): what was kept is gone.
    if (event->type() == QEvent::LayoutRequest && bound_) {
        // Dropped by id alone, without shape or width, so the next `heightForWidth` measures the
        // layout as it is now.
        heights_->forget(fields_.id);
    }
    return QWidget::event(event);
}

// The width is at least 320, and the height is the one for that width: a layout hint of 250
// becomes 320, while 410 stays. This goes through `heightForWidth`, so it reads and fills the kept
// heights too.
QSize ChatMessage::sizeHint() const
{
    const int width = std::max(QWidget::sizeHint().width(), 320);
    return {width, heightForWidth(width)};
}

} // namespace velmora
