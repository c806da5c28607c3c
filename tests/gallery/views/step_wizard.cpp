// The step wizard: its wide frame on a first, a middle and the final step, its narrow frame beside
// it, and the submission view in progress, succeeded and failed.

#include "gallery.h"
#include "gallery_layout.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/layout/v_progress_layout.h"
#include "core/common/layout/v_progress_layout_mobile.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_process_indicator.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/network/connection_checker.h"
#include "l10n/app_localizations.h"

#include <QTest>

namespace velmora::gallery {
namespace {

using namespace std::chrono_literals;

// The wizard's texts in one language. It is a plain aggregate filled by designated initialisers,
// which must follow the order of the fields; a new field needs a value in both tables below, or it
// stays an empty string there.
struct WizardSamples {
    QString title;
    QString subtitle;
    QString programLabel;
    QString program;
    QString topicLabel;
    QString topic;
    QString submitting;
    QString submittingHint;
    QString done;
    QString goHome;

    // Returns a reference to a table that lives until the program ends, so callers may keep it.
    // The match is exact: "fr" gives French, and anything else, even "fr_FR", gives English.
    static const WizardSamples& of(const QString& language)
    {
        // Both tables are built once, on the first call, whichever language is asked for.
        static const WizardSamples english{
            .title = QStringLiteral("Your research profile"),
            .subtitle = QStringLiteral("Tell us what you study so the assistant can suggest sources that fit."),
            .programLabel = QStringLiteral("Academic program"),
            .program = QStringLiteral("Molecular Biology"),
            .topicLabel = QStringLiteral("Research topic"),
            .topic = QStringLiteral("Gene regulation under drought stress"),
            .submitting = QStringLiteral("Creating your project"),
            .submittingHint = QStringLiteral("This takes a few seconds"),
            .done = QStringLiteral("Your project is ready"),
            .goHome = QStringLiteral("Go to my project"),
        };
        static const WizardSamples french{
            .title = QStringLiteral("Votre profil de recherche"),
            .subtitle = QStringLiteral("Dites-nous ce que vous étudiez pour que l'assistant propose des sources adaptées."),
            .programLabel = QStringLiteral("Programme académique"),
            .program = QStringLiteral("Biologie moléculaire"),
            .topicLabel = QStringLiteral("Sujet de recherche"),
            .topic = QStringLiteral("Régulation génique sous stress hydrique"),
            .submitting = QStringLiteral("Création de votre projet"),
            .submittingHint = QStringLiteral("Cela prend quelques secondes"),
            .done = QStringLiteral("Votre projet est prêt"),
            .goHome = QStringLiteral("Voir mon projet"),
        };
        return language == QStringLiteral("fr") ? french : english;
    }
};

// Gives out streams that nothing here emits on, so a cubit built on it gets no status from them
// and the views below do not depend on the machine's network.
class SilentConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

// Builds a new pair of filled fields on each call. Every frame needs its own pair, because a
// widget has one parent at a time and sharing it would take it out of the earlier frame.
QWidget* fields(const WizardSamples& s)
{
    QWidget* page = column({new VTextFormField({.initialValue = s.program, .label = s.programLabel}),
                            new VTextFormField({.initialValue = s.topic, .label = s.topicLabel})},
                           16);
    // A page of fields keeps its height; the frame's spare room stays below it.
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return page;
}

// Options for one step of a wizard that is always six steps long. The current step counts from
// zero, so 0 is the first and 4 the fifth. Back and next do nothing, which keeps each frame on the
// step it was given.
VProgressLayoutOptions step(const WizardSamples& s, int current, bool canContinue, QWidget* content)
{
    const auto nothing = [] {};
    return {.currentStep = current,
            .totalSteps = 6,
            .onBack = nothing,
            .onNext = nothing,
            .canContinue = canContinue,
            .title = s.title,
            .subtitle = s.subtitle,
            .content = content};
}

// Fixes the height and returns the same widget, so a frame can be built, sized and passed to a
// section in one expression.
QWidget* framed(QWidget* view, int height)
{
    view->setFixedHeight(height);
    return view;
}

const bool registered = add(QStringLiteral("step_wizard"), [](const Context& c) -> QWidget* {
    // The reference points into a static table, so it stays valid after this builder returns.
    const WizardSamples& s = WizardSamples::of(c.texts.localeName());
    // One cubit serves all three process indicators below. It belongs to c.parent, not to any of
    // the indicators.
    auto* connectivity = new AppInternetConnectionCubit(std::make_shared<SilentConnection>(), 0ms, c.parent);
    auto* sheet = new Sheet(c.parent);

    // The first step is shown with continuing barred, the fifth with it allowed, so the wide frame
    // appears in both conditions.
    sheet->section(QStringLiteral("VProgressLayout · first step"),
                   framed(new VProgressLayout(step(s, 0, false, fields(s))), 520));
    sheet->section(QStringLiteral("VProgressLayout · fifth step"),
                   framed(new VProgressLayout(step(s, 4, true, fields(s))), 520));

    auto* narrowFirst = new VProgressLayoutMobile;
    // The narrow layout is made empty and takes its options through apply, where the wide one
    // takes them in its constructor.
    narrowFirst->apply(step(s, 0, true, fields(s)));
    auto* narrowLater = new VProgressLayoutMobile;
    narrowLater->apply(step(s, 3, false, fields(s)));
    for (QWidget* narrow : {static_cast<QWidget*>(narrowFirst), static_cast<QWidget*>(narrowLater)}) {
        // Both narrow frames get the same fixed square, so they stand side by side at a small
        // window's width however wide the sheet is.
        narrow->setFixedSize(380, 380);
    }
    sheet->section(QStringLiteral("VProgressLayoutMobile · first and fourth step"), row({narrowFirst, narrowLater}));

    // Captures by reference, which holds because it is called only while this builder runs. The
    // callbacks it hands to the view capture nothing, so they may outlive the builder. Each call
    // makes its own button for the success view, as one button could not sit in several views.
    const auto indicator = [&](ProcessState state) {
        auto* view = new VProcessIndicator({.state = state,
                                            .title = s.submitting,
                                            .subtitle = s.submittingHint,
                                            .successTitle = s.done,
                                            .onRetry = [] {},
                                            .onBack = [] {},
                                            .steps = 4,
                                            .duration = 1ms,
                                            .successWidgets = {new VElevatedButton(s.goHome, [] {})},
                                            .successAsset = QStringLiteral(":/svgs/project.svg")},
                                           *connectivity);
        view->setFixedHeight(460);
        return view;
    };
    auto* progress = indicator(ProcessState::inProgress);
    // Starts in progress like its neighbour and is completed only once the window is shown; the
    // failed view is in its final state from the start.
    auto* success = indicator(ProcessState::inProgress);
    auto* failure = indicator(ProcessState::failed);
    // A short run to its end, so the success view is shown as a person sees it after the fade.
    c.whenShown.push_back([success] {
        // Runs after the builder has returned, which is why the callback holds the pointer by
        // value.
        success->setState(ProcessState::completed);
        // Both conditions are needed: an animation that has not started yet is also Stopped, so
        // the state alone could end the wait before the fade. The value 1.0 shows that the fade
        // has reached its end. qWaitFor keeps the event loop running meanwhile, which the
        // animation needs to advance.
        [[maybe_unused]] const bool shown = QTest::qWaitFor([success] { return success->successAnimation().state() == QAbstractAnimation::Stopped &&
                                           success->successAnimation().currentValue().toReal() == 1.0; });
    });
    sheet->section(QStringLiteral("VProcessIndicator · in progress, succeeded, failed"),
                   row({progress, success, failure}, true));
    return sheet;
});

} // namespace
} // namespace velmora::gallery
