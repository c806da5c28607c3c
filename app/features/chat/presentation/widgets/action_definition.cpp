/*
 * Holds the table of paper actions and the rules that decide whether one may be used.
 * actionDefinitions joins fixed data (icon, hue, limits) with the words of one language, so
 * another language needs a new table. isActionEnabled judges one row against a selection and a
 * plan flag, which isMaxPlan can work out from the configuration state. paperActionTypeOf turns an
 * action into the type a message carries.
 */
#include "features/chat/presentation/widgets/action_definition.h"

#include "core/common/cubits/app_configuration_state.h"
#include "features/chat/l10n/chat_texts.h"

namespace velmora {

namespace {

// The actions' own hues: sky, emerald, violet and orange.
const QColor kSummarize = QColor::fromRgb(0x0E, 0xA5, 0xE9);
const QColor kCompare = QColor::fromRgb(0x05, 0x96, 0x69);
const QColor kAnalyze = QColor::fromRgb(0x7C, 0x3A, 0xED);
const QColor kAddToProject = QColor::fromRgb(0xEA, 0x58, 0x0C);

} // namespace

std::vector<ActionDefinition> actionDefinitions(const ChatTexts& texts)
{
    const std::vector<ChatPaperActionText> words = texts.chatPaperActions();
    const auto of = [&words](std::size_t index, ActionDefinition definition) {
        // The index is the only link between a row and its words, so chatPaperActions must keep
        // the order of the rows below. With fewer than four entries, at() throws
        // std::out_of_range.
        const ChatPaperActionText& text = words.at(index);
        definition.title = text.title;
        definition.description = text.description;
        definition.durationText = text.duration;
        definition.prompt = text.prompt;
        return definition;
    };
    return {
        of(0, {.action = ArticleAction::summarize, .icon = QStringLiteral("summarize"), .color = kSummarize,
               .requiresMaxPlan = true, .maxSelected = 2}),
        of(1, {.action = ArticleAction::compare, .icon = QStringLiteral("compare_arrows"), .color = kCompare,
               .selectionCheck = [](const std::vector<Article>& selected) { return selected.size() > 1; },
               .requiresMaxPlan = true, .maxSelected = 2}),
        of(2, {.action = ArticleAction::analyze, .icon = QStringLiteral("analytics"), .color = kAnalyze,
               .requiresMaxPlan = true, .maxSelected = 3}),
        of(3, {.action = ArticleAction::addToProject, .icon = QStringLiteral("library_add"), .color = kAddToProject,
               .requiresMaxPlan = false, .maxSelected = 100}),
    };
}

bool isActionEnabled(const ActionDefinition& definition, const std::vector<Article>& selected, bool isMaxPlan)
{
    const bool checked = !definition.selectionCheck || definition.selectionCheck(selected);
    const bool planned = !definition.requiresMaxPlan || isMaxPlan;
    // On the max plan two papers satisfy compare (2 > 1 and 2 <= 2), while one fails its check and
    // three exceed its limit. std::ssize gives a signed count to set against the int limit.
    return checked && planned && std::ssize(selected) <= definition.maxSelected;
}

bool isMaxPlan(const AppConfigurationState& state)
{
    // A state other than the loaded one gives a null pointer, hence no slug and false: until the
    // configuration is loaded, the plan does not count as max.
    const auto* loaded = dynamic_cast<const AppConfigurationLoaded*>(&state);
    const std::optional<QString> slug = loaded ? loaded->packageSlug() : std::nullopt;
    return slug && slug->toLower() == QStringLiteral("max");
}

std::optional<PaperActionTypes> paperActionTypeOf(ArticleAction action)
{
    switch (action) {
    case ArticleAction::summarize:
        return PaperActionTypes::summarize;
    case ArticleAction::compare:
        return PaperActionTypes::compare;
    case ArticleAction::analyze:
        return PaperActionTypes::analyze;
    case ArticleAction::addToProject:
        return PaperActionTypes::addToProject;
    case ArticleAction::exportPapers:
    case ArticleAction::findSimilar:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace velmora
