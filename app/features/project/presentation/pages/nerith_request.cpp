/*
 * Builds an HTML request from a project and a text table, and reads a configuration entry as yes
 * or no. The title and the questions pass through escapeHtml, while the table's sentences are
 * inserted as they are.
 */
#include "features/project/presentation/pages/nerith_request.h"

#include "features/project/l10n/project_texts.h"

namespace velmora {

QString escapeHtml(const QString& text)
{
    QString escaped = text;
    // The later replacements insert "&" themselves: run after them, this one would turn "<" into
    // "&amp;lt;" instead of "&lt;".
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    escaped.replace(u'"', QStringLiteral("&quot;"));
    escaped.replace(u'\'', QStringLiteral("&#39;"));
    return escaped;
}

QString nerithRequest(const std::optional<Project>& project, const ProjectTexts& texts)
{
    const QString title = project ? project->name : texts.projectPapersRequestDefaultTitle();
    QString message = QStringLiteral("<p>") + texts.projectPapersRequestFind() + QStringLiteral("<b>") + escapeHtml(title)
        + QStringLiteral("</b>.</p>");
    // Without questions the whole block is skipped, so the message never holds an empty list.
    if (project && !project->questions.empty()) {
        message += QStringLiteral("<p>") + texts.projectPapersRequestQuestions() + QStringLiteral("</p><ul>");
        for (const ProjectQuestion& question : project->questions) {
            message += QStringLiteral("<li>") + escapeHtml(question.name.trimmed()) + QStringLiteral("</li>");
        }
        message += QStringLiteral("</ul>");
    }
    return message;
}

bool packageAllowsNerith(const std::optional<Configuration>& package)
{
    if (!package) {
        return false;
    }
    const Json& value = package->value;
    // The type check must come before get<bool>, which throws on a value that is not a boolean. So
    // null and false give false, while true, 0 and an empty string give true.
    return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
}

} // namespace velmora
