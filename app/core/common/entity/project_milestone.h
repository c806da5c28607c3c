#pragma once

#include <QString>

namespace velmora {

// A milestone of the research project. Dates are the server's text; an unset date is the empty text.
struct ProjectMilestone {
    qint64 id = 0;
    QString name;
    QString deadline;
    QString startDate;
    QString endDate;
    bool isReached = false;
    bool isDeadlineExceeded = false;
    qint64 completedTaskCount = 0;
    qint64 ongoingTaskCount = 0;
    bool canBeMarkedAsDone = false;
};

} // namespace velmora
