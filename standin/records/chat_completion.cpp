/*
 * Writes ready-made replies to an instruction from fixed templates, so the same text and language
 * give the same reply. An instruction that asks for a number of research questions or project
 * objectives as a JSON array gets such a list in a fenced block, built around the title found in
 * the text. Other instructions get one sentence that quotes their first line.
 */
#include "records/chat_completion.h"

#include "json.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace velmora::standin {

namespace {

// Twice the five forms of each list, so a form appears at most two times in a reply.
constexpr int kMostItems = 10;

// The questions, objectives and answer hold %1, which is replaced by the subject or the quoted
// line. `untitled` is the subject when no title is given.
struct Templates {
    QStringList questions;
    QStringList objectives;
    QString untitled;
    QString answer;
};

const Templates& templatesFor(const std::string& lang)
{
    static const Templates english{
        {QStringLiteral("What is already known about %1?"), QStringLiteral("Which factors shape %1?"),
         QStringLiteral("How can %1 be measured reliably?"), QStringLiteral("Who is most affected by %1?"),
         QStringLiteral("What would improve outcomes in %1?")},
        {QStringLiteral("Review the existing literature on %1"), QStringLiteral("Identify the main factors behind %1"),
         QStringLiteral("Collect reliable data on %1"), QStringLiteral("Analyse the effects of %1"),
         QStringLiteral("Recommend practical actions on %1")},
        QStringLiteral("Untitled Project"),
        QStringLiteral("Here is my suggestion for \"%1\": start from one clear question, read the key sources, "
                       "then write down a short plan with milestones.")};
    static const Templates french{
        {QStringLiteral("Que sait-on déjà sur %1 ?"), QStringLiteral("Quels facteurs influencent %1 ?"),
         QStringLiteral("Comment mesurer %1 de façon fiable ?"), QStringLiteral("Qui est le plus concerné par %1 ?"),
         QStringLiteral("Qu'est-ce qui améliorerait %1 ?")},
        {QStringLiteral("Faire la revue de la littérature sur %1"), QStringLiteral("Identifier les principaux facteurs de %1"),
         QStringLiteral("Collecter des données fiables sur %1"), QStringLiteral("Analyser les effets de %1"),
         QStringLiteral("Recommander des actions concrètes sur %1")},
        QStringLiteral("Projet sans titre"),
        QStringLiteral("Voici ma suggestion pour « %1 » : partez d'une question claire, lisez les sources clés, "
                       "puis rédigez un plan court avec des jalons.")};
    // The prefix decides, so "fr" and "fr_FR" both give French; other languages and an empty one
    // give English.
    return lang.starts_with("fr") ? french : english;
}

} // namespace

std::string completeInstruction(const std::string& instruction, const std::string& lang)
{
    const QString text = QString::fromStdString(instruction);
    const Templates& texts = templatesFor(lang);
    // The dot does not cross line breaks, so the kind must follow on the same line as the number.
    // "Generate 5 research questions" captures "5" and "research questions".
    static const QRegularExpression asked(QStringLiteral(R"(Generate\s+(\d+)\b.*\b(research questions|project objectives)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Multiline lets the title stand on a line inside the text. After the colon just blanks and
    // tabs are skipped: \s would run over the line break and take the next line as the title when
    // the title is empty.
    static const QRegularExpression titleLine(QStringLiteral(R"(^\s*Title:[ \t]*(.*?)\s*$)"),
                                              QRegularExpression::MultilineOption);
    const auto request = asked.match(text);
    if (request.hasMatch() && text.contains(QStringLiteral("JSON array"), Qt::CaseInsensitive)) {
        // 0 becomes 1 and 50 becomes 10. A number too large for an int is read by toInt() as 0,
        // and so gives 1.
        const int count = std::clamp(request.captured(1).toInt(), 1, kMostItems);
        const QStringList& forms =
            request.captured(2).startsWith(u"research", Qt::CaseInsensitive) ? texts.questions : texts.objectives;
        const auto title = titleLine.match(text);
        const QString subject = title.hasMatch() && !title.captured(1).isEmpty() ? title.captured(1) : texts.untitled;
        Json items = Json::array();
        for (int i = 0; i < count; ++i) {
            // Starts over when the forms run out: for 7 items, the sixth and seventh repeat the
            // first and second.
            items.push_back(forms[i % forms.size()].arg(subject).toStdString());
        }
        return "```json\n" + items.dump(2) + "\n```";
    }
    // Trimmed as a whole first, so blank lines at the start do not leave an empty quote.
    const QString firstLine = text.trimmed().section(u'\n', 0, 0).trimmed();
    return texts.answer.arg(firstLine).toStdString();
}

} // namespace velmora::standin
