#pragma once

#include <QString>

#include <vector>

namespace velmora {

// A task of a milestone, with its sub-tasks.
struct ProjectTask {
    qint64 id = 0;
    QString name;
    QString description;
    QString deadline; // the server's text; empty when unset
    QString priority = QStringLiteral("0");
    std::vector<ProjectTask> subTasks;
    bool isClosed = false;
    QString state;
};

} // namespace velmora
