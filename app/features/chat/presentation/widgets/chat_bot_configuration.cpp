/*
 * Builds the settings form for web search, output language, report tone and citation style, and
 * reports changes as a complete ChatConfig through a callback. Values are copied from the given
 * config into members; a control writes its member, showValues() paints the members onto the
 * widgets and emitConfig() assembles a new config from them. Texts arrive through the
 * keepTranslated callback, which runs retranslate() and then setSmartDefaults(), where the output
 * language may follow the interface language. Tone and citation style are picked in a modal sheet
 * whose callback takes the same path of write, show and emit.
 */
#include "features/chat/presentation/widgets/chat_bot_configuration.h"

#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_clamped_text.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_choice_tile.h"
#include "features/chat/presentation/widgets/chat_option_picker.h"
#include "features/chat/presentation/widgets/chat_switch.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kIconTile = 40;
constexpr int kFlag = 28;

// The flag of each output language.
QString flagOf(const QString& language)
{
    // Anything other than "french", an unknown value included, gets the GB flag.
    return language == QStringLiteral("french") ? QStringLiteral("FR") : QStringLiteral("GB");
}

// Finds the shown text by the stored value, so the config keeps language-independent values while
// the labels change with the interface.
QString labelOf(const std::vector<ChatOptionText>& options, const QString& value)
{
    for (const ChatOptionText& option : options) {
        if (option.value == value) {
            return option.label;
        }
    }
    return value; // a value the lists do not know shows as it is
}

QString descriptionOf(const std::vector<ChatOptionText>& options, const QString& value)
{
    for (const ChatOptionText& option : options) {
        if (option.value == value) {
            return option.description;
        }
    }
    // Unlike the label, an unknown value has no fallback text here: the field then shows the raw
    // value with an empty second line.
    return {};
}

QWidget* iconTile(const QString& icon)
{
    auto* tile = new VSurface({.fill = ThemeColor(&ColorScheme::primary).withOpacity(0.1), .radius = 10});
    tile->setFixedSize(kIconTile, kIconTile);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VIcon(icon, 22, ThemeColor(&ColorScheme::primary)), 0, Qt::AlignCenter);
    return tile;
}

// A row's head: its icon tile, its title over its description.
QHBoxLayout* rowHead(const QString& icon, VLabel*& title, VLabel*& description)
{
    // The title and description are passed as references to pointers, so the caller's members are
    // set here; their texts stay empty until retranslate(). The layout has no parent yet, and the
    // caller must install it in a widget, which then takes over the labels and the tile.
    auto* head = new QHBoxLayout;
    head->setSpacing(qRound(tokens::spaceMd));
    head->addWidget(iconTile(icon), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(tokens::spaceXxs));
    title = new VLabel(QString(), textTheme().titleSmall.withWeight(600), ThemeColor(&ColorScheme::onSurface));
    title->setWordWrap(true);
    description = new VLabel(QString(), textTheme().bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant));
    description->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(description);
    // The stretch gives the texts the width the tile leaves, within which both labels wrap.
    head->addLayout(texts, 1);
    return head;
}

// A hairline in the outline colour at 10 %, with an optional label in its middle.
QWidget* divider(VLabel** label = nullptr)
{
    // Without a label pointer the row is a single line. With one, the new label is stored through
    // it and stands between two lines of equal stretch, which keeps it centred.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, qRound(tokens::spaceSm), 0, qRound(tokens::spaceSm));
    layout->setSpacing(qRound(tokens::spaceSm));
    const auto line = [] {
        auto* hairline = new VSurface({.fill = ThemeColor(&ColorScheme::outline).withOpacity(0.1), .radius = 0});
        hairline->setFixedHeight(1);
        return hairline;
    };
    layout->addWidget(line(), 1);
    if (label) {
        *label = new VLabel(QString(), textTheme().labelMedium, ThemeColor(&ColorScheme::onSurfaceVariant));
        layout->addWidget(*label);
        layout->addWidget(line(), 1);
    }
    return row;
}

// The settings below the title: as tall as they are, scrolling when the sheet is shorter.
class SettingsScroll final : public QScrollArea {
public:
    explicit SettingsScroll(QWidget* content)
    {
        // The scroll area takes ownership of the content. Being resizable, it keeps the content at
        // the viewport's width, so the labels wrap instead of needing the horizontal bar, which is
        // switched off.
        setWidget(content);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // Not a Tab stop of its own: Tab goes to the settings, which the area scrolls into view.
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // QScrollArea::setWidget() turns the content's background fill on, so these two lines have
        // to come after it; with both fills off, the surface behind the settings shows through.
        viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
    }

    // QScrollArea limits its own hint to a modest size, so the content's full hint is passed on
    // instead and the sheet can grow to fit the settings.
    QSize sizeHint() const override { return widget()->sizeHint(); }
    // A minimum height of 0 lets the area shrink and scroll. The minimum width remains the
    // content's, because nothing can be scrolled sideways.
    QSize minimumSizeHint() const override { return {widget()->minimumSizeHint().width(), 0}; }
};

} // namespace

ChatBotConfiguration::ChatBotConfiguration(const ChatConfig& config, std::function<void(const ChatConfig&)> onConfigChanged,
                                           QWidget* parent)
    : QWidget(parent), onConfigChanged_(std::move(onConfigChanged))
{
    setObjectName(QStringLiteral("chatBotConfiguration"));
    // Has to come before the rows are built: the web search switch takes its first state from the
    // member.
    initializeFromConfig(config);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(tokens::spaceXl), qRound(tokens::spaceXl), qRound(tokens::spaceXl),
                               qRound(tokens::spaceXl));
    column->setSpacing(0);
    heading_ = new VLabel(QString(), textTheme().titleLarge.withWeight(700), ThemeColor(&ColorScheme::onSurface), this);
    heading_->setAlignment(Qt::AlignHCenter);
    heading_->setWordWrap(true);
    column->addWidget(heading_);
    column->addSpacing(qRound(tokens::spaceLg));

    auto* settings = new QWidget;
    auto* body = new QVBoxLayout(settings);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto* sectionRow = new QHBoxLayout;
    sectionRow->setSpacing(qRound(tokens::spaceSm));
    sectionRow->addWidget(new VIcon(QStringLiteral("tune"), 20, ThemeColor(&ColorScheme::primary)));
    section_ = new VLabel(QString(), textTheme().titleMedium.withWeight(600), ThemeColor(&ColorScheme::onSurface));
    section_->setWordWrap(true);
    sectionRow->addWidget(section_, 1);
    body->addLayout(sectionRow);
    body->addSpacing(qRound(tokens::spaceMd));

    auto* card = new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainerLow),
                               .border = ThemeColor(&ColorScheme::outlineVariant),
                               .radius = tokens::radiusLarge});
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(qRound(tokens::spaceLg), qRound(tokens::spaceLg), qRound(tokens::spaceLg),
                             qRound(tokens::spaceLg));
    rows->setSpacing(qRound(tokens::spaceSm));
    // The order of these calls is the order of the rows on the card. Each builder also fills the
    // member pointers that retranslate() and showValues() use later, so leaving one out means
    // changing those methods too.
    rows->addWidget(buildFeatureToggle());
    rows->addWidget(divider());
    rows->addWidget(buildLanguageSelector());
    rows->addWidget(divider(&customization_));
    // Head and field are wrapped in one widget, so that the card treats them as a single row and
    // they keep their own, separate spacing.
    auto* toneRow = new QWidget;
    auto* toneLayout = new QVBoxLayout(toneRow);
    toneLayout->setContentsMargins(0, 0, 0, 0);
    toneLayout->setSpacing(qRound(tokens::spaceMd));
    toneLayout->addLayout(rowHead(QStringLiteral("psychology"), toneTitle_, toneText_));
    // The flag decides which value the field edits: true for the report tone, false for the
    // citation style.
    tone_ = buildSelector(toneTitle_, toneText_, true);
    toneField_ = tone_.area;
    toneField_->setObjectName(QStringLiteral("reportToneField"));
    toneLayout->addWidget(toneField_);
    rows->addWidget(toneRow);
    rows->addWidget(divider());
    auto* citationRow = new QWidget;
    auto* citationLayout = new QVBoxLayout(citationRow);
    citationLayout->setContentsMargins(0, 0, 0, 0);
    citationLayout->setSpacing(qRound(tokens::spaceMd));
    citationLayout->addLayout(rowHead(QStringLiteral("psychology"), citationTitle_, citationText_));
    citation_ = buildSelector(citationTitle_, citationText_, false);
    citationField_ = citation_.area;
    citationField_->setObjectName(QStringLiteral("citationStyleField"));
    citationLayout->addWidget(citationField_);
    rows->addWidget(citationRow);
    body->addWidget(card);
    // The stretch hands the remaining height to the settings, so the heading stays in place while
    // they scroll.
    column->addWidget(new SettingsScroll(settings), 1);

    // Registered last, because the callback writes to labels, tiles and fields that must already
    // exist. The texts go first; the default language comes second and repaints the values only if
    // it changes something.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        retranslate(texts);
        setSmartDefaults(texts);
    });
}

QSize ChatBotConfiguration::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    // Only the width is raised to the preferred one; the height remains what the layout asks for.
    return {qMax(hint.width(), kPreferredWidth), hint.height()};
}

// Takes over the values the form carries. The partner id, report type and report source are not
// kept; emitConfig() fills those in itself.
void ChatBotConfiguration::initializeFromConfig(const ChatConfig& config)
{
    llm_ = config.llm;
    webSearchEnabled_ = config.webSearchEnabled;
    language_ = config.language;
    reportTone_ = config.reportTone;
    citationStyle_ = config.reportCitationStyle;
}

QWidget* ChatBotConfiguration::buildFeatureToggle()
{
    auto* row = new QWidget;
    auto* layout = rowHead(QStringLiteral("travel_explore"), webSearchTitle_, webSearchText_);
    // Installing the layout makes the row the parent of the labels and the icon tile that
    // rowHead() created.
    row->setLayout(layout);
    webSearch_ = new ChatSwitch(row);
    webSearch_->setObjectName(QStringLiteral("webSearchSwitch"));
    // Set before the signal is connected, so showing the initial state does not report a config.
    webSearch_->setChecked(webSearchEnabled_);
    layout->addWidget(webSearch_, 0, Qt::AlignVCenter);
    connect(webSearch_, &QCheckBox::toggled, this, [this](bool on) {
        // The member is written first, because both calls after it read it.
        webSearchEnabled_ = on;
        showValues();
        emitConfig();
    });
    return row;
}

QWidget* ChatBotConfiguration::buildLanguageSelector()
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(tokens::spaceMd));
    layout->addLayout(rowHead(QStringLiteral("translate"), languageTitle_, languageText_));
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(qRound(tokens::spaceMd));
    // Tiles and labels are pushed together, so the same index in both vectors means the same
    // language. A further language needs its value here, a flag in flagOf() and a label in the
    // chat texts, without which the raw value is shown.
    for (const QString& value : {QStringLiteral("english"), QStringLiteral("french")}) {
        // Chosen like the pickers' tiles beside it, tinted, its label in the brand blue's text tone.
        auto* tile = new ChatChoiceTile(ChatChoiceTile::Selected::tinted, [this, value] {
            // The old value is not compared, so choosing the current language again still reports
            // a config. The handler captures its own copy of the value, since the loop variable is
            // gone by the time it runs.
            language_ = value;
            emitConfig();
            showValues();
        });
        tile->setObjectName(QStringLiteral("language_") + value);
        // retranslate() and showValues() read this property to learn which language a tile stands
        // for.
        tile->setProperty("value", value);
        auto* content = new QVBoxLayout(tile);
        content->setContentsMargins(qRound(tokens::spaceMd), qRound(tokens::spaceMd), qRound(tokens::spaceMd),
                                    qRound(tokens::spaceMd));
        content->setSpacing(qRound(tokens::spaceSm));
        content->addWidget(new VCountryFlag(flagOf(value), QSizeF(kFlag, kFlag), kFlag / 2.0), 0, Qt::AlignHCenter);
        auto* label = new VLabel(QString(), textTheme().labelLarge, ThemeColor(&ColorScheme::onSurface));
        label->setAlignment(Qt::AlignHCenter);
        content->addWidget(label);
        languageLabels_.push_back(label);
        languageTiles_.push_back(tile);
        tiles->addWidget(tile, 1);
    }
    layout->addLayout(tiles);
    return row;
}

ChatBotConfiguration::Field ChatBotConfiguration::buildSelector(VLabel*&, VLabel*&, bool tone)
{
    // One handler serves both fields; the captured flag tells the modal which list to offer and
    // which member to write.
    auto* area = new VTapArea([this, tone] { showSelectorModal(tone); },
                              {.radius = tokens::radiusMedium,
                               .background = ThemeColor(&ColorScheme::surface),
                               .border = ThemeColor(&ColorScheme::outlineVariant)});
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(qRound(tokens::spaceMd), qRound(tokens::spaceSm), qRound(tokens::spaceSm),
                               qRound(tokens::spaceSm));
    layout->setSpacing(qRound(tokens::spaceSm));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(qRound(tokens::spaceXxs));
    auto* label = new VClampedText(QString(), textTheme().titleSmall.withWeight(600).font(),
                                   ThemeColor(&ColorScheme::onSurface), 1);
    auto* description = new VClampedText(QString(), textTheme().bodySmall.font(), ThemeColor(&ColorScheme::onSurfaceVariant), 1);
    // Cut to the field's width, never widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(label);
    texts->addWidget(description);
    layout->addLayout(texts, 1);
    layout->addWidget(new VIcon(QStringLiteral("keyboard_arrow_down"), 22, ThemeColor(&ColorScheme::onSurfaceVariant)));
    // The parts are returned together so that showValues() can fill either field with the same
    // code.
    return {area, label, description};
}

// Sets the texts that depend only on the language. Those that also depend on the chosen values are
// left to showValues(), called at the end because the option labels are translated too.
void ChatBotConfiguration::retranslate(const AppLocalizations& all)
{
    const ChatTexts& texts = all.chat();
    heading_->setText(texts.chatSettingTitle());
    section_->setText(texts.chatSettingAdvancedFeatures());
    webSearchTitle_->setText(texts.chatSettingWebSearch());
    webSearchText_->setText(texts.chatSettingWebSearchDescription());
    webSearch_->setAccessibleName(texts.chatSettingWebSearch());
    languageTitle_->setText(texts.chatSettingLanguage());
    languageText_->setText(texts.chatSettingLanguageDescription());
    const std::vector<ChatOptionText> languages = texts.chatOutputLanguages();
    for (std::size_t i = 0; i < languageTiles_.size(); ++i) {
        // The label is looked up from the tile's stored value, not from its position, so the order
        // of the translated list does not matter.
        const QString label = labelOf(languages, languageTiles_[i]->property("value").toString());
        languageLabels_[i]->setText(label);
        languageTiles_[i]->setAccessibleName(label);
    }
    customization_->setText(texts.chatSettingReportCustomization());
    toneTitle_->setText(texts.chatSettingReportTone());
    toneText_->setText(texts.chatSettingReportToneDescription());
    citationTitle_->setText(texts.chatSettingCitationStyle());
    citationText_->setText(texts.chatSettingCitationStyleDescription());
    showValues();
}

// Paints the members onto the widgets and reports nothing, so it can be called at any time once
// the widgets exist. Callers that change a value call emitConfig() themselves.
void ChatBotConfiguration::showValues()
{
    const ChatTexts& texts = l10n(this).chat();
    // A changed state would emit toggled, whose handler calls this method again and reports a
    // config. Blocking the signals keeps a mere repaint silent.
    webSearch_->blockSignals(true);
    webSearch_->setChecked(webSearchEnabled_);
    webSearch_->blockSignals(false);
    webSearchTitle_->setColor(webSearchEnabled_ ? ThemeColor(&ComponentColors::primaryText)
                                                : ThemeColor(&ColorScheme::onSurface));
    for (std::size_t i = 0; i < languageTiles_.size(); ++i) {
        // A language that is neither "english" nor "french" leaves both tiles unselected.
        const bool chosen = languageTiles_[i]->property("value").toString() == language_;
        languageTiles_[i]->setSelected(chosen);
        languageLabels_[i]->setTextStyle(chosen ? textTheme().labelLarge.withWeight(700) : textTheme().labelLarge);
        languageLabels_[i]->setColor(chosen ? ThemeColor(&ComponentColors::primaryText)
                                            : ThemeColor(&ColorScheme::onSurface));
    }
    // For a value "x" that the list does not hold, the field shows "x" over an empty description,
    // and its accessible name is the title followed by ": x".
    const auto show = [](Field& field, const std::vector<ChatOptionText>& options, const QString& value, const QString& title) {
        field.label->setText(labelOf(options, value));
        field.description->setText(descriptionOf(options, value));
        field.area->setAccessibleName(title + QStringLiteral(": ") + labelOf(options, value));
    };
    show(tone_, texts.chatReportTones(), reportTone_, texts.chatSettingReportTone());
    show(citation_, texts.chatCitationStyles(), citationStyle_, texts.chatSettingCitationStyle());
}

// Lets the output language follow the interface language, but only from the state of English with
// web search off; any other combination counts as a choice and is left alone. With the locale name
// "fr" the language becomes "french". A later change of the interface to English does not turn it
// back, because the first check then returns.
void ChatBotConfiguration::setSmartDefaults(const AppLocalizations& texts)
{
    if (language_ != QStringLiteral("english") || webSearchEnabled_) {
        return;
    }
    // The whole locale name is compared, ignoring case: "FR" matches, a name with a region after
    // it does not and gives English.
    const QString shown = texts.localeName().toLower() == QStringLiteral("fr") ? QStringLiteral("french")
                                                                              : QStringLiteral("english");
    // Returning here avoids reporting a config that did not change.
    if (shown == language_) {
        return;
    }
    language_ = shown;
    showValues();
    // The owner hears of this change as of any other, so its callback can run without a press on
    // any control.
    emitConfig();
}

// Builds the config from scratch on each call, so the receiver gets all values and not just the
// changed one. The report type and source are fixed here, and the partner id is left unset.
// Without a callback the result is dropped.
void ChatBotConfiguration::emitConfig()
{
    ChatConfig config;
    config.partnerId = std::nullopt;
    config.llm = llm_;
    config.webSearchEnabled = webSearchEnabled_;
    config.reportType = QStringLiteral("research_report");
    config.reportSource = QStringLiteral("web");
    config.reportTone = reportTone_;
    config.reportCitationStyle = citationStyle_;
    config.language = language_;
    if (onConfigChanged_) {
        onConfigChanged_(config);
    }
}

void ChatBotConfiguration::showSelectorModal(bool tone)
{
    const ChatTexts& texts = l10n(this).chat();
    // The picker's callback may run after this form is gone, so it holds a guarded pointer and
    // does nothing once that is null.
    QPointer<ChatBotConfiguration> self(this);
    // The flag picks the options, the current value and both texts from the same setting; they
    // have to stay in step with the member written in the callback. The number of columns comes
    // from the window's width at the moment of opening.
    auto* picker = new ChatOptionPicker(
        tone ? texts.chatReportTones() : texts.chatCitationStyles(), tone ? reportTone_ : citationStyle_,
        tone ? texts.chatSettingReportTone() : texts.chatSettingCitationStyle(),
        tone ? texts.chatSettingReportToneDescription() : texts.chatSettingCitationStyleDescription(),
        ChatOptionPicker::columnsFor(window()->width()), [self, tone](const QString& value) {
            if (!self) {
                return;
            }
            (tone ? self->reportTone_ : self->citationStyle_) = value;
            // The field shows the new choice before the owner is told of it.
            self->showValues();
            self->emitConfig();
        });
    picker->setObjectName(tone ? QStringLiteral("reportTonePicker") : QStringLiteral("citationStylePicker"));
    const ModalSheetOptions sheet{.isDismissible = true};
    // The choice comes through the picker's callback, so the result of the modal is not read.
    [[maybe_unused]] auto closed = vShowModalBottomSheet(picker, this, sheet);
}

} // namespace velmora
