/*
 * Offers a list of agents in a scrolling column and reports the one clicked. OfferedAgents::of
 * first sorts the agents into the general chat agent, shown large at the top, and the others,
 * shown under a heading. Each becomes an entry built by entryOf and is recorded in entries_ in its
 * order on screen, which eventFilter relies on to move the focus with the arrow keys. The height
 * is worked out in the translation callback, because it depends on the words.
 */
#include "features/chat/presentation/widgets/chat_agent_picker.h"

#include "core/common/widgets/accessibility.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_tap_area.h"
#include "core/theme/text_theme.h"
#include "core/theme/tokens.h"
#include "features/chat/l10n/chat_texts.h"
#include "features/chat/presentation/widgets/chat_composer_icons.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

const QString kChatSlug = QStringLiteral("chat");
constexpr int kMaxHeight = 420;

VTapArea* entryOf(const ChatAgent& agent, bool selected, bool large, QWidget* parent)
{
    // The tap callback is left empty here; the picker connects to the entry's clicked signal
    // itself.
    auto* entry = new VTapArea({}, {.radius = tokens::radiusSmall, .stateColor = ThemeColor(&ColorScheme::onSurface)}, parent);
    entry->setObjectName(QStringLiteral("agentEntry"));
    // A button keeps its one-line height; an entry grows with its wrapped description.
    entry->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* row = new QHBoxLayout(entry);
    const int pad = int(large ? tokens::spaceMd : tokens::spaceSm);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(tokens::spaceMd));
    // Aligned to the top so that the icon stays beside the name when the description wraps over
    // several lines.
    row->addWidget(new ChatAgentIcon(agent.slug, large ? 28 : 22, entry), 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(int(tokens::spaceXxs));
    const ThemeColor nameColor = selected ? ThemeColor(&ComponentColors::primaryText) : ThemeColor(&ColorScheme::onSurface);
    auto* name = new VLabel(agent.name, large ? textTheme().titleMedium : textTheme().titleSmall, nameColor, entry);
    words->addWidget(name);
    // A description of spaces only counts as none: it gets no label, and the accessible name is
    // then the agent's name without a trailing comma.
    const QString description = agent.description.trimmed();
    if (!description.isEmpty()) {
        auto* about = new VLabel(description, textTheme().bodySmall, ThemeColor(&ColorScheme::onSurfaceVariant), entry);
        about->setWordWrap(true);
        words->addWidget(about);
    }
    row->addLayout(words, 1);
    entry->setAccessibleName(description.isEmpty() ? agent.name : agent.name + QStringLiteral(", ") + description);
    if (selected) {
        AccessibleTraits::of(entry).setSelected(true);
    }
    return entry;
}

} // namespace

OfferedAgents OfferedAgents::of(const std::vector<ChatAgent>& agents)
{
    OfferedAgents offered;
    for (const ChatAgent& agent : agents) {
        // The chat slug must match exactly, and the first such agent wins; later ones are dropped,
        // not moved to the others. The test below ignores case and matches anywhere in the slug,
        // so "My-Test" is left out. The others keep their incoming order.
        if (agent.slug == kChatSlug) {
            if (!offered.chat) {
                offered.chat = agent;
            }
        } else if (!agent.slug.toLower().contains(QStringLiteral("test"))) {
            offered.others.push_back(agent);
        }
    }
    return offered;
}

ChatAgentPicker::ChatAgentPicker(const std::vector<ChatAgent>& agents, const std::optional<ChatAgent>& selected,
                                 std::function<void(const ChatAgent&)> onPicked, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("agentPicker"));
    const OfferedAgents offered = OfferedAgents::of(agents);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceXxs));
    const auto add = [&](const ChatAgent& agent, bool large) {
        VTapArea* entry = entryOf(agent, selected && selected->id == agent.id, large, this);
        // The agent is captured by value, so the caller's list need not outlive the constructor.
        // onPicked must hold a function, as it is called without a check.
        connect(entry, &QAbstractButton::clicked, this, [onPicked, agent] { onPicked(agent); });
        entry->installEventFilter(this);
        column->addWidget(entry);
        entries_.emplace_back(entry, agent);
    };
    if (offered.chat) {
        add(*offered.chat, true);
    }
    auto* heading = new VLabel(QString(), textTheme().labelLarge, ThemeColor(&ColorScheme::onSurfaceVariant), this);
    heading->setContentsMargins(int(tokens::spaceSm), int(tokens::spaceSm), 0, int(tokens::spaceXs));
    column->addWidget(heading);
    for (const ChatAgent& agent : offered.others) {
        add(agent, false);
    }
    column->addStretch();
    auto* content = new QWidget;
    // The entries and the heading were created as children of the picker; setting the layout makes
    // them children of content, so they scroll with it.
    content->setLayout(column);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    // Lets the content take the viewport's width, which is what makes the descriptions wrap
    // instead of running past the edge.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns on the background filling of the widget it is given.
    content->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    setFixedWidth(kWidth);
    keepTranslated(this, [this, heading, content, scroll](const AppLocalizations& texts) {
        // The heading gets its words before the height is measured, since it adds to that height.
        heading->setText(texts.chat().chatAgentsHeading());
        setAccessibleName(texts.chat().chatComposerSelectAgent());
        // As tall as the wrapped descriptions at the picker's width, scrolling only beyond the cap
        // (a bar shown for a few pixels would narrow the entries and wrap them further).
        const int needed = content->heightForWidth(kWidth);
        // A content height of 300 gives a picker of 300 with no bar; 500 gives 420 and a bar.
        setFixedHeight(std::min(kMaxHeight, needed));
        scroll->setVerticalScrollBarPolicy(needed > kMaxHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    });
}

// Up and Down move between the entries, before the scroll area beneath would scroll with them.
bool ChatAgentPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Down && key != Qt::Key_Up) {
        return QWidget::eventFilter(watched, event);
    }
    const auto current = std::find_if(entries_.begin(), entries_.end(),
                                      [watched](const auto& entry) { return entry.first == watched; });
    // The index is -1 when the watched object is not an entry; either key then leads to the first
    // entry.
    int index = current == entries_.end() ? -1 : int(current - entries_.begin());
    // The ends hold without wrapping round: with three entries, Down on index 2 gives min(3, 2) =
    // 2 and Up on index 0 gives max(-1, 0) = 0.
    index = key == Qt::Key_Down ? std::min(index + 1, int(entries_.size()) - 1) : std::max(index - 1, 0);
    entries_[size_t(index)].first->setFocus(Qt::TabFocusReason);
    // Consumes the key even at either end, where the focus stays put, so it does not go on to the
    // scroll area.
    return true;
}

} // namespace velmora
