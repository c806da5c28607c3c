/*
 * Sorts notifications into day groups and merges those groups into the paged list. Each message's
 * create date becomes a day relative to `now`, and the day becomes a group id, which is what a
 * later page's groups are matched on. A fetched page goes through groupMessagesByDate and then
 * addNotificationPage, while messages from the bus go to insertArrived. Both ways in leave out
 * message ids the list already holds. Nothing is kept here between calls: the list lives in the
 * controller passed in.
 */
#include "features/notification/presentation/notification_groups.h"

#include "core/utils/dates.h"
#include "core/utils/icu_date_format.h"
#include "features/notification/l10n/notification_texts.h"

#include <QTimeZone>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace velmora {

namespace {

// Today, yesterday and older dates all take the Julian day, so a day listed as today and met again
// after midnight as yesterday keeps its id. 1 January 2024 gives 2460311, far from the reserved 0,
// -1 and -2.
qint64 idOf(const NotificationDay& day)
{
    switch (day.kind) {
    case NotificationDay::Kind::arrived:
        return NotificationGroup::kArrivedId;
    case NotificationDay::Kind::undated:
        return NotificationGroup::kUndatedId;
    case NotificationDay::Kind::thisWeek:
        return NotificationGroup::kThisWeekId;
    default:
        return day.date.toJulianDay();
    }
}

std::set<qint64> listedIds(const PagingController<NotificationGroup>& controller)
{
    std::set<qint64> ids;
    for (const NotificationGroup& group : controller.items()) {
        for (const Message& message : group.messages) {
            ids.insert(message.id);
        }
    }
    return ids;
}

int listedCount(const PagingController<NotificationGroup>& controller)
{
    int count = 0;
    for (const NotificationGroup& group : controller.items()) {
        count += int(group.messages.size());
    }
    return count;
}

// The calendar days of instants in one time zone. Converting an instant to a zone is slow, and a
// list holds many instants of one day: the bounds of the day found last answer for those.
class LocalDays {
public:
    explicit LocalDays(QTimeZone zone) : zone_(std::move(zone)) {}

    QDate of(const QDateTime& instant)
    {
        const qint64 at = instant.toMSecsSinceEpoch();
        // Both bounds start at 0, an empty range, so the first instant is converted whatever it
        // is. The start belongs to the range and the end does not: midnight counts to the day it
        // opens.
        if (at < from_ || at >= to_) {
            // Calendar days, not 24-hour steps: a day around a clock change is 23 or 25 hours long.
            day_ = instant.toTimeZone(zone_).date();
            from_ = day_.startOfDay(zone_).toMSecsSinceEpoch();
            to_ = day_.addDays(1).startOfDay(zone_).toMSecsSinceEpoch();
        }
        return day_;
    }

private:
    QTimeZone zone_;
    QDate day_;
    qint64 from_ = 0;
    qint64 to_ = 0;
};

NotificationDay dayOf(const Message& message, const QDate& today, LocalDays& days)
{
    const std::optional<QDateTime> created =
        message.createDate ? helpers::parseServerDateTime(*message.createDate) : std::nullopt;
    if (!created) {
        // A default NotificationDay is undated with a null date, for a missing date as for an
        // unreadable one.
        return {};
    }
    const QDate day = days.of(*created);
    // Whole calendar days, not elapsed hours: 23:59 last night is already 1. With today the 14th,
    // the 12th (2) to the 8th (6) are this week and the 7th (7) is dated. A day after today gives
    // a negative number and is dated too.
    const qint64 daysAgo = day.daysTo(today);
    using Kind = NotificationDay::Kind;
    const Kind kind = daysAgo == 0                 ? Kind::today
                    : daysAgo == 1                 ? Kind::yesterday
                    : daysAgo > 1 && daysAgo < 7   ? Kind::thisWeek
                                                   : Kind::dated;
    return {kind, day};
}

} // namespace

NotificationDay notificationDayOf(const Message& message, const QDateTime& now)
{
    LocalDays days(now.timeZone());
    return dayOf(message, now.date(), days);
}

// One LocalDays serves the whole page, so neighbouring messages of one day cost a single zone
// conversion. `today` is read once for the same reason that `now` is passed in: the whole page is
// judged against one moment.
std::vector<NotificationGroup> groupMessagesByDate(const std::vector<Message>& messages, const QDateTime& now)
{
    LocalDays days(now.timeZone());
    const QDate today = now.date();
    std::vector<NotificationGroup> groups;
    std::unordered_map<qint64, std::size_t> indexOfId;
    // Kept apart from `groups` while the loop runs, so that it can go last wherever its messages
    // stood in the page.
    NotificationGroup undated{.id = NotificationGroup::kUndatedId, .day = {}, .messages = {}};
    for (const Message& message : messages) {
        const NotificationDay day = dayOf(message, today, days);
        if (day.kind == NotificationDay::Kind::undated) {
            undated.messages.push_back(message);
            continue;
        }
        // The map holds positions in `groups`, and groups.size() is the place a new group is about
        // to take. For messages of the 14th, 13th and 14th, the first two open groups 0 and 1 and
        // the third finds 0 and joins it.
        const auto [group, added] = indexOfId.try_emplace(idOf(day), groups.size());
        if (added) {
            groups.push_back({.id = group->first, .day = day, .messages = {message}});
        } else {
            groups[group->second].messages.push_back(message);
        }
    }
    if (!undated.messages.empty()) {
        groups.push_back(std::move(undated));
    }
    return groups;
}

QString dayLabel(const NotificationTexts& texts, const NotificationDay& day)
{
    switch (day.kind) {
    case NotificationDay::Kind::arrived:
        return texts.notificationNew();
    case NotificationDay::Kind::today:
        return texts.notificationToday();
    case NotificationDay::Kind::yesterday:
        return texts.notificationYesterday();
    case NotificationDay::Kind::thisWeek:
        return texts.notificationEarlierThisWeek();
    case NotificationDay::Kind::dated:
        // The first moment of the day, which is not 00:00 where a clock change skips midnight.
        return helpers::formatWithIcuPattern(day.date.startOfDay(), u"MMMM dd, yyyy");
    case NotificationDay::Kind::undated:
        return texts.notificationEarlier();
    }
    return {};
}

// Expects groups with distinct ids, as groupMessagesByDate makes them: new groups are not matched
// against each other. Messages are moved out of `page`, which is why it is taken by value.
void addNotificationPage(PagingController<NotificationGroup>& controller, std::vector<NotificationGroup> page, bool last)
{
    std::set<qint64> listed = listedIds(controller);
    // Group id to position in the controller. The loop below only replaces listed groups and holds
    // new ones back in `added`, so the positions are still right when they are used.
    std::unordered_map<qint64, int> listedGroups;
    for (int index = 0; index < controller.itemCount(); ++index) {
        listedGroups.emplace(controller.items().at(index).id, index);
    }
    QList<NotificationGroup> added;
    for (NotificationGroup& group : page) {
        // The page's messages are moved, not copied: a page of thousands is added at once.
        NotificationGroup fresh{.id = group.id, .day = group.day, .messages = {}};
        fresh.messages.reserve(group.messages.size());
        for (Message& message : group.messages) {
            // insert() both tests and records the id, so a message that comes twice within the
            // page is dropped as well as one listed before.
            if (listed.insert(message.id).second) {
                fresh.messages.push_back(std::move(message));
            }
        }
        // Without this, a day whose messages were all listed already would add a label with no
        // cards.
        if (fresh.messages.empty()) {
            continue;
        }
        if (const auto joins = listedGroups.find(group.id); joins != listedGroups.end()) {
            NotificationGroup joined = controller.items().at(joins->second);
            joined.messages.insert(joined.messages.end(), fresh.messages.begin(), fresh.messages.end());
            controller.replace(joined);
        } else {
            added.append(std::move(fresh));
        }
    }
    // The key only tells the first page from the others; the number listed keeps each one apart.
    int nextKey = listedCount(controller);
    for (const NotificationGroup& group : added) {
        nextKey += int(group.messages.size());
    }
    // Reached even when `added` is empty, because the controller still has to learn that the list
    // has ended.
    if (last) {
        controller.appendLastPage(added);
    } else {
        controller.appendPage(added, nextKey);
    }
}

bool insertArrived(PagingController<NotificationGroup>& controller, const std::vector<Message>& arrived)
{
    const std::set<qint64> listed = listedIds(controller);
    std::vector<Message> fresh;
    // Catches an id repeated within `arrived` itself; the first one is kept.
    std::set<qint64> seen;
    for (const Message& message : arrived) {
        if (!listed.contains(message.id) && seen.insert(message.id).second) {
            fresh.push_back(message);
        }
    }
    if (fresh.empty()) {
        return false;
    }
    const int index = controller.indexOf(Json(NotificationGroup::kArrivedId));
    if (index < 0) {
        controller.insertAtStart({NotificationGroup{.id = NotificationGroup::kArrivedId,
                                                    .day = {.kind = NotificationDay::Kind::arrived, .date = {}},
                                                    .messages = std::move(fresh)}});
        return true;
    }
    NotificationGroup group = controller.items().at(index);
    // Put in front in the order they came: with 7, 6 under "New", an arrival of 9, 8 gives 9, 8,
    // 7, 6.
    group.messages.insert(group.messages.begin(), fresh.begin(), fresh.end());
    controller.replace(group);
    return true;
}

// Takes the smallest id as the oldest and looks at every message, since the list is ordered by
// groups and its last message need not have the smallest id.
std::optional<qint64> oldestListedId(const PagingController<NotificationGroup>& controller)
{
    std::optional<qint64> oldest;
    for (const NotificationGroup& group : controller.items()) {
        for (const Message& message : group.messages) {
            oldest = oldest ? std::min(*oldest, message.id) : message.id;
        }
    }
    return oldest;
}

} // namespace velmora
