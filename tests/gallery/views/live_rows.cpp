// The paged list with live rows: a conversation of a few hundred messages, newest at the bottom, each
// a real widget (selectable text, a Copy and a Reply button) made only near the view, with the day of
// the topmost row held over the list as it scrolls (read from the rows' reported places); and the
// same list scrolled back into an earlier day, with a row's controls reached by the keyboard.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/widgets/paged_list_model.h"
#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_text_button.h"
#include "core/network/connection_checker.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace velmora::gallery {
namespace {

using namespace std::chrono_literals;

constexpr int kListHeight = 460;
constexpr int kMessages = 300;

struct Message {
    int id;
    bool mine;
    QString text;
    // The day it was sent, and whether it is the first of that day (a divider above it).
    QString day;
    bool opensDay;
};

struct ConversationSamples {
    QString me;
    QString assistant;
    QStringList mine;
    QStringList answers;
    QStringList days;
    QString copy;
    QString reply;

    static const ConversationSamples& of(const QString& language)
    {
        static const ConversationSamples english{
            .me = QStringLiteral("You"),
            .assistant = QStringLiteral("Research assistant"),
            .mine = {QStringLiteral("Can you summarise the second wave of the survey?"),
                     QStringLiteral("Which weighting did they use?"),
                     QStringLiteral("Thanks, add that to my notes.")},
            .answers = {QStringLiteral("The second wave reached 1,204 households; the response rate fell to 61 % in "
                                       "the capital, mostly among renters."),
                        QStringLiteral("Post-stratification by region and household size, calibrated on the 2022 "
                                       "census. The unweighted estimate sits two points higher."),
                        QStringLiteral("Done.")},
            .days = {QStringLiteral("Monday 9 March"), QStringLiteral("Tuesday 10 March"),
                     QStringLiteral("Yesterday"), QStringLiteral("Today")},
            .copy = QStringLiteral("Copy"),
            .reply = QStringLiteral("Reply"),
        };
        static const ConversationSamples french{
            .me = QStringLiteral("Vous"),
            .assistant = QStringLiteral("Assistant de recherche"),
            .mine = {QStringLiteral("Peux-tu résumer la deuxième vague de l'enquête ?"),
                     QStringLiteral("Quelle pondération ont-ils utilisée ?"),
                     QStringLiteral("Merci, ajoute-le à mes notes.")},
            .answers = {QStringLiteral("La deuxième vague a touché 1 204 ménages ; le taux de réponse est tombé à "
                                       "61 % dans la capitale, surtout chez les locataires."),
                        QStringLiteral("Une post-stratification par région et taille du ménage, calée sur le "
                                       "recensement de 2022. L'estimation non pondérée est deux points plus haut."),
                        QStringLiteral("C'est fait.")},
            .days = {QStringLiteral("lundi 9 mars"), QStringLiteral("mardi 10 mars"), QStringLiteral("Hier"),
                     QStringLiteral("Aujourd'hui")},
            .copy = QStringLiteral("Copier"),
            .reply = QStringLiteral("Répondre"),
        };
        return language == QStringLiteral("fr") ? french : english;
    }
};

// Newest first, as a conversation is paged: item 0 is the last message of today.
QList<Message> conversation(const ConversationSamples& s)
{
    QList<Message> list;
    for (int id = kMessages - 1; id >= 0; --id) {
        const bool mine = id % 2 == 0;
        const int turn = (id / 2) % 3;
        const int day = id * int(s.days.size()) / kMessages;
        const bool opensDay = id == 0 || (id - 1) * int(s.days.size()) / kMessages != day;
        list.append({id, mine, mine ? s.mine[turn] : s.answers[turn], s.days[day], opensDay});
    }
    return list;
}

// A day's name in a pill: over the first message of the day, and held over the list for the topmost.
class DayPill final : public VSurface {
public:
    explicit DayPill(QWidget* parent = nullptr)
        : VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainer),
                    .border = ThemeColor(&ColorScheme::outlineVariant),
                    .radius = 99},
                   parent),
          text_(new VLabel(QString(), textTheme().labelMedium, ThemeColor(&ColorScheme::onSurfaceVariant)))
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(int(tokens::spaceMd), int(tokens::spaceXs), int(tokens::spaceMd), int(tokens::spaceXs));
        row->addWidget(text_);
    }

    void setText(const QString& day)
    {
        text_->setText(day);
        adjustSize();
    }

private:
    VLabel* text_;
};

// A message's text: as wide as it runs on one line, up to a comfortable reading width, and wrapped
// below that.
class BubbleText final : public VLabel {
public:
    static constexpr int kReadingWidth = 520;

    BubbleText() : VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurface))
    {
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }

    QSize sizeHint() const override
    {
        const int natural = fontMetrics().horizontalAdvance(text()) + 2;
        const int width = std::min(natural, kReadingWidth);
        return {width, heightForWidth(width)};
    }
};

// One message: a divider with its day when it opens one, the author, the text in its bubble
// (selectable), and the message's buttons under it.
class MessageRow final : public QWidget {
public:
    explicit MessageRow(const ConversationSamples& s)
        : samples_(&s), day_(new DayPill),
          author_(new VLabel(QString(), textTheme().labelLarge, ThemeColor(&ColorScheme::onSurfaceVariant))),
          bubble_(new VSurface({.fill = ThemeColor(&ColorScheme::surfaceContainerHigh), .radius = tokens::radiusLarge})),
          text_(new BubbleText)
    {
        auto* inside = new QVBoxLayout(bubble_);
        inside->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceMd), int(tokens::spaceLg), int(tokens::spaceMd));
        inside->addWidget(text_);

        // The buttons follow their bubble's side: the room before or after them stretches.
        actions_ = new QHBoxLayout;
        actions_->setSpacing(int(tokens::spaceXs));
        actions_->addStretch(0);
        actions_->addWidget(new VTextButton(s.copy, [] {}));
        actions_->addWidget(new VTextButton(s.reply, [] {}));
        actions_->addStretch(1);

        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(int(tokens::spaceLg), int(tokens::spaceSm), int(tokens::spaceLg), int(tokens::spaceSm));
        column_->setSpacing(int(tokens::spaceXs));
        // The bubble keeps to its side: the room on its other side stretches.
        bubbleRow_ = new QHBoxLayout;
        bubbleRow_->addStretch(0);
        bubbleRow_->addWidget(bubble_);
        bubbleRow_->addStretch(1);

        column_->addWidget(day_, 0, Qt::AlignHCenter);
        column_->addWidget(author_);
        column_->addLayout(bubbleRow_);
        column_->addLayout(actions_);
    }

    void show(const Message& message)
    {
        day_->setText(message.day);
        day_->setVisible(message.opensDay);
        author_->setText(message.mine ? samples_->me : samples_->assistant);
        text_->setText(message.text);
        bubble_->setSurfaceStyle({.fill = message.mine ? ThemeColor(&ColorScheme::primaryContainer)
                                                       : ThemeColor(&ColorScheme::surfaceContainerHigh),
                                  .radius = tokens::radiusLarge});
        text_->setColor(message.mine ? ThemeColor(&ColorScheme::onPrimaryContainer) : ThemeColor(&ColorScheme::onSurface));
        // One's own messages stand on the right, the assistant's on the left.
        const Qt::Alignment side = message.mine ? Qt::AlignRight : Qt::AlignLeft;
        column_->setAlignment(author_, side);
        bubbleRow_->setStretch(0, message.mine ? 1 : 0);
        bubbleRow_->setStretch(2, message.mine ? 0 : 1);
        actions_->setStretch(0, message.mine ? 1 : 0);
        actions_->setStretch(3, message.mine ? 0 : 1);
    }

private:
    const ConversationSamples* samples_;
    DayPill* day_;
    VLabel* author_;
    VSurface* bubble_;
    VLabel* text_;
    QVBoxLayout* column_;
    QHBoxLayout* bubbleRow_;
    QHBoxLayout* actions_;
};

class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// The conversation over the list, with the day of its topmost row held in a pill over it.
struct Conversation {
    PagingController<Message>* controller;
    VInfiniteScrolling* list;
};

Conversation conversationBox(const Context& c, AppInternetConnectionCubit& connectivity, const ConversationSamples& s)
{
    auto* controller = new PagingController<Message>(0, c.parent);
    controller->appendLastPage(conversation(s));
    VLiveRows<Message, MessageRow> rows{.make = [&s] { return new MessageRow(s); },
                                        .bind = [](MessageRow& row, const Message& message, int) { row.show(message); }};
    auto* list = new VInfiniteScrolling(*controller, std::move(rows),
                                        {.fetchPage = [](PageFetch) {},
                                         .name = [&s](const AppLocalizations&) { return s.assistant; },
                                         .noMoreItemsBuilder = [] { return new QWidget; },
                                         .reverse = true,
                                         .enablePullToRefresh = false},
                                        connectivity);
    list->setFixedHeight(kListHeight);

    auto* sticky = new DayPill(list);
    PagedListView* view = list->listView();
    QObject::connect(view, &PagedListView::rowsPlaced, sticky, [=] {
        const std::vector<PlacedRow> placed = view->rowsInView();
        if (placed.empty()) {
            sticky->hide();
            return;
        }
        sticky->setText(controller->items().at(placed.front().item).day);
        sticky->move((list->width() - sticky->width()) / 2, int(tokens::spaceSm));
        sticky->show();
        sticky->raise();
    });
    return {controller, list};
}

const bool registered = add(
    QStringLiteral("live_rows"),
    [](const Context& c) -> QWidget* {
        const ConversationSamples& s = ConversationSamples::of(c.texts.localeName());
        auto* connectivity = new AppInternetConnectionCubit(std::make_shared<SilentConnection>(), 0ms, c.parent);
        auto* sheet = new Sheet(c.parent);

        sheet->section(QStringLiteral("Live rows · newest at the bottom, the day held on top"),
                       conversationBox(c, *connectivity, s).list);
        const Conversation earlier = conversationBox(c, *connectivity, s);
        sheet->section(QStringLiteral("Scrolled back to where today begins · a row's Reply reached by Tab"), earlier.list);
        c.whenShown.push_back([earlier] {
            // Today's first message in the middle, yesterday's above it.
            PagedListView* view = earlier.list->listView();
            const QList<Message>& items = earlier.controller->items();
            const auto opensToday = std::find_if(items.rbegin(), items.rend(), [&](const Message& message) {
                return message.opensDay && message.day == items.front().day;
            });
            const int item = int(items.rend() - opensToday) - 1;
            const QModelIndex index = view->model()->index(view->pagedModel().rowOfItem(item), 0);
            view->scrollTo(index, QAbstractItemView::PositionAtCenter);
            QCoreApplication::processEvents();
            view->scrollTo(index, QAbstractItemView::PositionAtCenter);
            QCoreApplication::processEvents();
            view->setFocus(Qt::TabFocusReason);
            view->setCurrentIndex(view->model()->index(view->pagedModel().rowOfItem(item - 1), 0));
            QTest::keyClick(view, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        });
        return sheet;
    },
    {900, 2560});

} // namespace
} // namespace velmora::gallery
