#pragma once

#include "core/common/entity/article.h"
#include "core/common/enums/article_action.h"
#include "core/common/enums/paper_action_types.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmora {

class AppConfigurationState;
class ChatTexts;

// One paper action of the action sheet: what its card shows and which selections and plans it takes.
struct ActionDefinition {
    ArticleAction action;
    // A glyph of the icon font.
    QString icon;
    QString title;
    QString description;
    QString durationText;
    // The action's own hue: the card's tint, border and shadow.
    QColor color;
    // When present, the selection must also pass it.
    std::function<bool(const std::vector<Article>&)> selectionCheck;
    bool requiresMaxPlan = false;
    int maxSelected = 0;
    // The request sent into the conversation, in the texts' language.
    QString prompt;
};

// Summarize, compare, analyze and add to project, in the sheet's order, worded by `texts`.
std::vector<ActionDefinition> actionDefinitions(const ChatTexts& texts);

// The card can be chosen: the selection passes the check, the plan includes the action and the
// selection is no larger than the action takes. The server holds the same rules; this only spares
// the person a refusal.
bool isActionEnabled(const ActionDefinition& definition, const std::vector<Article>& selected, bool isMaxPlan);

// The person's plan is max: the configurations are loaded and their "package", lower-cased, is "max".
bool isMaxPlan(const AppConfigurationState& state);

// The message's action type of a sheet action; none for the actions the sheet never offers.
std::optional<PaperActionTypes> paperActionTypeOf(ArticleAction action);

} // namespace velmora
