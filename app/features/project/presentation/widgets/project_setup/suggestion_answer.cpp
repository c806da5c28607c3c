/*
 * Turns an assistant's reply into a list of texts, stripping Markdown fences before parsing.
 * Failures are logged at debug level and give an empty list, so a caller cannot tell them from an
 * empty array.
 */
#include "features/project/presentation/widgets/project_setup/suggestion_answer.h"

#include <QLoggingCategory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcProjectSuggestions, "velmora.project.suggestions")

QStringList failed(const QString& why)
{
    qCDebug(lcProjectSuggestions).noquote() << QStringLiteral("Error parsing JSON: ") + why;
    return {};
}

} // namespace

QStringList parseAnswer(const Json& reply)
{
    if (!reply.is_string()) {
        return failed(QStringLiteral("the reply is not a text but %1").arg(QString::fromUtf8(reply.type_name())));
    }
    QString text = QString::fromStdString(reply.get<std::string>());
    // The longer fence goes first; removing the bare one first would leave the word json in front
    // of the array.
    text.remove(QStringLiteral("```json")).remove(QStringLiteral("```"));
    const std::string body = text.trimmed().toStdString();
    // With exceptions turned off, bad input comes back as a discarded value, which is checked
    // next.
    const Json value = Json::parse(body, nullptr, false);
    if (value.is_discarded()) {
        return failed(QStringLiteral("the reply is not JSON"));
    }
    if (!value.is_array()) {
        return failed(QStringLiteral("the reply is a JSON %1, not an array").arg(QString::fromUtf8(value.type_name())));
    }
    QStringList items;
    for (const Json& item : value) {
        // An array such as ["a", 3, "b"] gives "a" and "b".
        if (item.is_string()) {
            items.append(QString::fromStdString(item.get<std::string>()));
        } else {
            qCDebug(lcProjectSuggestions).noquote() << QStringLiteral("A suggestion that is not a text is left out: ")
                    + QString::fromUtf8(item.type_name());
        }
    }
    return items;
}

} // namespace velmora
