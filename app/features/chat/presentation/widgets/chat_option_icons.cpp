/*
 * Maps a report tone or citation style value to the name of its icon through one fixed table.
 */
#include "features/chat/presentation/widgets/chat_option_icons.h"

#include <QHash>

namespace velmora {

// The match is exact and case-sensitive: "APA" gives "library_books", while "apa" or an empty
// value gets the fallback. Values may share an icon, as "formal" and "Harvard" do, so an icon name
// can't be turned back into its value.
QString chatOptionIcon(const QString& value)
{
    // Built on the first call and kept for the later ones. A new option needs an entry here to get
    // an icon of its own.
    static const QHash<QString, QString> icons{
        {QStringLiteral("objective"), QStringLiteral("visibility")},
        {QStringLiteral("formal"), QStringLiteral("school")},
        {QStringLiteral("analytical"), QStringLiteral("analytics")},
        {QStringLiteral("persuasive"), QStringLiteral("campaign")},
        {QStringLiteral("informative"), QStringLiteral("info")},
        {QStringLiteral("explanatory"), QStringLiteral("lightbulb")},
        {QStringLiteral("descriptive"), QStringLiteral("description")},
        {QStringLiteral("critical"), QStringLiteral("gavel")},
        {QStringLiteral("comparative"), QStringLiteral("compare_arrows")},
        {QStringLiteral("speculative"), QStringLiteral("psychology")},
        {QStringLiteral("reflective"), QStringLiteral("self_improvement")},
        {QStringLiteral("narrative"), QStringLiteral("menu_book")},
        {QStringLiteral("humorous"), QStringLiteral("sentiment_satisfied")},
        {QStringLiteral("optimistic"), QStringLiteral("wb_sunny")},
        {QStringLiteral("pessimistic"), QStringLiteral("cloud")},
        {QStringLiteral("simple"), QStringLiteral("filter_none")},
        {QStringLiteral("casual"), QStringLiteral("local_cafe")},
        {QStringLiteral("APA"), QStringLiteral("library_books")},
        {QStringLiteral("MLA"), QStringLiteral("menu_book")},
        {QStringLiteral("Chicago"), QStringLiteral("apartment")},
        {QStringLiteral("Harvard"), QStringLiteral("school")},
        {QStringLiteral("Vancouver"), QStringLiteral("public")},
    };
    // value() doesn't add missing keys. The fallback equals the icon of "speculative", so the
    // result doesn't tell whether the value was known.
    return icons.value(value, QStringLiteral("psychology"));
}

} // namespace velmora
