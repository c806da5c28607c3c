/*
 * Puts one setup step at a time into a host widget and lets the host play the wizard's part. Each
 * open method makes a fresh host in the window's layout, builds the step with that host's callback
 * and passes it to hold(). The callback keeps every report in order in a log and the latest value
 * per key in a map, which text() and list() read. The type and the title are also handed back to
 * the step that shows them.
 */
#include "project_steps_bed.h"

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_ask_ai.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/theme/tokens.h"
#include "features/project/presentation/widgets/project_setup/project_types.h"
#include "features/project/l10n/project_texts.h"
#include "l10n/l10n_helper.h"

#include "accounts/accounts.h"
#include "accounts/demo_accounts.h"
#include "async.h"

#include <QBoxLayout>
#include <QTest>

namespace velmora::test {

ProjectStepsHost::ProjectStepsHost(QWidget* parent) : QWidget(parent)
{
    // The step's column centred, at most the wizard's width: the margins take what is left.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(tokens::spaceXxl), qRound(tokens::spaceXxl), qRound(tokens::spaceXxl), 0);
    // Two equal stretches frame the place at index 1 where hold() inserts the step.
    row->addStretch(1);
    row->addStretch(1);
    // The callback looks at typeStep when it runs, so it does nothing while no type step is open
    // or once that step is gone.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        if (typeStep) {
            typeStep->setTypes(projectTypes(texts.project()));
        }
    });
}

void ProjectStepsHost::hold(QWidget* step)
{
    step->setParent(this);
    // The wizard's column on a wide window, the window's width on a narrow one.
    step->setMaximumWidth(qRound(tokens::contentWide));
    // Index 1 lies between the two stretches. A factor of 1000 against 1 and 1 gives the step
    // nearly all the width until its maximum stops it; the stretches then share the rest evenly,
    // which centres it. The cast relies on the layout made in the constructor.
    static_cast<QBoxLayout*>(layout())->insertWidget(1, step, 1000);
}

ProjectFieldChanged ProjectStepsHost::onFieldChanged()
{
    // The guarded pointer turns null when the host is destroyed, so a step may still call this
    // afterwards and the report is dropped.
    return [host = QPointer<ProjectStepsHost>(this)](const QString& key, const ProjectFieldValue& value) {
        if (!host) {
            return;
        }
        // Stored before it is handed back, so the log is complete even if std::get throws because
        // "type" or "name" came with something other than a text.
        host->reports.emplace_back(key, value);
        host->fields_[key] = value;
        if (key == QStringLiteral("type") && host->typeStep) {
            host->typeStep->setType(std::get<QString>(value));
        }
        if (key == QStringLiteral("name") && host->questionsStep) {
            host->questionsStep->setName(std::get<QString>(value));
        }
    };
}

QString ProjectStepsHost::text(const QString& key) const
{
    const auto found = fields_.find(key);
    // A key last reported with a list gives an empty text here, just like a key never reported;
    // reports tells the two apart.
    return found != fields_.end() && std::holds_alternative<QString>(found->second) ? std::get<QString>(found->second)
                                                                                    : QString();
}

QStringList ProjectStepsHost::list(const QString& key) const
{
    const auto found = fields_.find(key);
    return found != fields_.end() && std::holds_alternative<QStringList>(found->second)
               ? std::get<QStringList>(found->second)
               : QStringList();
}

ProjectStepsBed::ProjectStepsBed()
{
    research.signInDemoUser();
}

void ProjectStepsBed::speak(const QString& language)
{
    standin::Accounts& accounts = research.standin.server().accounts();
    const auto credential = accounts.credentials.byLogin(standin::verifiedDemoAccount().email);
    accounts.directory.update(credential.value().uid, {{"lang", language == QStringLiteral("fr") ? "fr_FR" : "en_US"}},
                              standin::Json::object());
}

ProjectStepsHost* ProjectStepsBed::hostIn(QWidget& window)
{
    // The window must already have a layout. The bed's pointer moves to the new host, while an
    // earlier host stays a child of its own window.
    host = new ProjectStepsHost(&window);
    // The host takes the window's height, whatever a test window adds under it.
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        column->addWidget(host, 1000);
    } else {
        window.layout()->addWidget(host);
    }
    return host;
}

PTypeSetup* ProjectStepsBed::openType(QWidget& window)
{
    ProjectStepsHost* in = hostIn(window);
    auto* step = new PTypeSetup(std::nullopt, projectTypes(l10n(&window).project()), in->onFieldChanged());
    // Set only after the step is built: a type reported from inside its constructor would be
    // stored but not given back to it.
    in->typeStep = step;
    in->hold(step);
    return step;
}

PGeneralInfoSetup* ProjectStepsBed::openGeneralInfo(QWidget& window, const std::optional<QString>& name,
                                                    const std::optional<QString>& description)
{
    ProjectStepsHost* in = hostIn(window);
    auto* step = new PGeneralInfoSetup(name, description, in->onFieldChanged());
    in->hold(step);
    return step;
}

PQuestionsSetup* ProjectStepsBed::openQuestions(QWidget& window, const std::optional<QString>& name,
                                                const QStringList& questions)
{
    ProjectStepsHost* in = hostIn(window);
    auto* step = new PQuestionsSetup(name, questions, in->onFieldChanged(), askAi);
    in->questionsStep = step;
    in->hold(step);
    return step;
}

PSpecificInfoSetup* ProjectStepsBed::openObjectives(QWidget& window, const QStringList& objectives)
{
    ProjectStepsHost* in = hostIn(window);
    auto* step = new PSpecificInfoSetup(objectives, in->onFieldChanged(), askAi);
    in->hold(step);
    return step;
}

SuggestionList* ProjectStepsBed::askForSuggestions(PListSetup& step)
{
    QTest::mouseClick(step.askAi()->askButton(), Qt::LeftButton);
    // The list is searched by object name from the top-level window down, so it need not be a
    // child of the step. Each poll looks it up afresh.
    QWidget* window = step.window();
    SuggestionList* list = nullptr;
    waitUntil([&] {
        list = window->findChild<SuggestionList*>(QStringLiteral("suggestions"));
        return list && list->isVisible();
    });
    return list;
}

} // namespace velmora::test
