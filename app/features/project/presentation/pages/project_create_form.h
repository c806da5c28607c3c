#pragma once

#include "core/utils/json.h"
#include "features/project/presentation/widgets/project_setup/project_field_changed.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// The creation wizard's field map: "type", "name", "description", "objectives", "questions",
// "supervisor" and "timeline" in this order, as the steps report them. It decides whether a page may
// be left forward and writes the creation request.
class ProjectCreateForm {
public:
    static constexpr int kPages = 6;
    static constexpr int kTimelinePage = 4;
    static constexpr int kProgressPage = 5;
    static constexpr int kMinNameLength = 10;
    static constexpr int kMinDescriptionLength = 15;
    static constexpr int kMinItemLength = 10;

    // None stands for a field that holds no value.
    using Field = std::pair<QString, std::optional<ProjectFieldValue>>;

    // A fresh map whose timeline holds one date: the moment the wizard opened.
    explicit ProjectCreateForm(const QDateTime& openedAt);

    // Stores the value under the key (a key not in the map joins it at the end).
    void set(const QString& key, ProjectFieldValue value);
    const std::vector<Field>& fields() const { return fields_; }
    const std::optional<ProjectFieldValue>* find(const QString& key) const;

    // Whether Continue is allowed on the page; `stepExists` tells whether the page's step is made. A
    // value of an unexpected kind is logged and makes the page invalid.
    bool isValid(int page, bool stepExists) const;

    // The creation request: a copy of the map with the timeline as two local "yyyy-MM-dd" texts, the
    // texts as typed, the supervisor null.
    Json request() const;

    QStringList list(const QString& key) const;
    ProjectTimeline timeline() const;

private:
    std::optional<QString> text(const QString& key) const;
    bool checkPage(int page, bool stepExists) const;

    std::vector<Field> fields_;
};

} // namespace velmora
