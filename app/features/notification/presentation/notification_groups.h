#pragma once

#include "core/common/entity/message.h"
#include "core/data/paging_controller.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace velmora {

class NotificationTexts;

// The day a group of notifications stands under, fixed when the group is made.
struct NotificationDay {
    enum class Kind {
        arrived,  // came over the bus while the page was open ("New")
        today,
        yesterday,
        thisWeek, // the five days before yesterday
        dated,    // older: the date itself
        undated,  // no readable date ("Earlier")
    };
    Kind kind = Kind::undated;
    QDate date;

    friend bool operator==(const NotificationDay&, const NotificationDay&) = default;
};

// One day's notifications as the centre lists them (the days of this week before yesterday share
// one). A group is told apart by its day (`id`: the date's Julian day; 0 for those that came while the
// page was open, -1 for the undated, -2 for this week), so a later page's notifications of a listed
// day join that day's group.
struct NotificationGroup {
    static constexpr qint64 kArrivedId = 0;
    static constexpr qint64 kUndatedId = -1;
    static constexpr qint64 kThisWeekId = -2;

    qint64 id = kUndatedId;
    NotificationDay day;
    std::vector<Message> messages;
};

// The day a notification was created on, in the time zone of `now`: today, yesterday, this week, or
// its date; undated when its create date cannot be read. Server times are UTC.
NotificationDay notificationDayOf(const Message& message, const QDateTime& now);

// The notifications of one page by day, in the order their first notification comes; inside a group
// they keep their order. The undated ones come last, in one group.
std::vector<NotificationGroup> groupMessagesByDate(const std::vector<Message>& messages, const QDateTime& now);

// The label over a group: "Today", "Yesterday", "Earlier this week", "New", "Earlier", or the date as
// "MMMM dd, yyyy" with English month names in both languages.
QString dayLabel(const NotificationTexts& texts, const NotificationDay& day);

// Adds a page of notifications to the listed groups: a notification already listed is left out, a
// group whose day is listed joins it, the others follow the last group. `last` ends the list.
void addNotificationPage(PagingController<NotificationGroup>& controller, std::vector<NotificationGroup> page, bool last);

// Puts notifications that just came at the top, under "New", newest first; those already listed are
// left out. False when none was new.
bool insertArrived(PagingController<NotificationGroup>& controller, const std::vector<Message>& arrived);

// The id of the oldest notification listed (the bound of the next page); none while none is.
std::optional<qint64> oldestListedId(const PagingController<NotificationGroup>& controller);

} // namespace velmora
