/*
 * Builds the three library tabs and keeps the tab bar and the stack of views on the same index.
 * Clicks and shortcuts both end in a change of the bar's current tab, and the bar's signal then
 * switches the stack. The tab texts come from the current language, and the signed-in person is
 * taken from the user cubit as its states arrive.
 */
#include "features/library/presentation/pages/library_page.h"

#include "features/library/l10n/library_texts.h"
#include "features/library/presentation/pages/guidelines_page.h"
#include "features/library/presentation/pages/learning_hub_page.h"
#include "features/library/presentation/pages/templates_page.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_tab_bar.h"
#include "core/responsive/responsive_constraint.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"

#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

// The pages take their services from dependencies_ and not from the parameter, which has been
// moved from by then. This relies on dependencies_ being declared before the page members, since
// members are initialised in the order of their declaration.
LibraryPage::LibraryPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), tabBar_(new VTabBar), views_(new QStackedWidget),
      learningHub_(new LearningHubPage({.library = dependencies_.library,
                                        .connectivity = dependencies_.connectivity,
                                        .images = dependencies_.images})),
      templates_(new TemplatesPage({.library = dependencies_.library,
                                    .connectivity = dependencies_.connectivity,
                                    .images = dependencies_.images,
                                    .downloads = dependencies_.downloads})),
      guidelines_(new GuidelinesPage({.library = dependencies_.library,
                                      .users = dependencies_.users,
                                      .connectivity = dependencies_.connectivity,
                                      .images = dependencies_.images,
                                      .downloads = dependencies_.downloads}))
{
    // The tabs start without text, but they must exist before the translation callback sets their
    // labels by index.
    for (int tab = learningHubTab; tab <= guidelinesTab; ++tab) {
        tabBar_->addTab(QString());
    }
    // The views are added in the order of the Tab enum, because the bar's index is used directly
    // as the stack's index. A new tab needs the same place in both.
    views_->addWidget(learningHub_);
    views_->addWidget(templates_);
    views_->addWidget(guidelines_);
    // Both sides already stand at index 0 here, as the first tab and the first view added become
    // the current ones, so connecting after the adding misses nothing.
    connect(tabBar_, &QTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new ResponsiveConstraint(tabBar_, tokens::contentWide, body);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(bar, 0, Qt::AlignHCenter);
    // The stretch of 1 gives the views the height that the bar, fixed in height, leaves over.
    column->addWidget(views_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // No title: the home frame shows the tab's. The page's own app bar carries the back arrow when the
    // drawer pushes the tab. The learning hub's frame shows the connectivity notices, so this one does not.
    layout->addWidget(new VLayout(body, {.bodyPaddingOff = true, .alignment = {}}));

    keepTranslated(this, [this](const AppLocalizations& texts) {
        tabBar_->setTabText(learningHubTab, texts.library().libraryTabLearningHub());
        tabBar_->setTabText(templatesTab, texts.library().libraryTabTemplates());
        tabBar_->setTabText(guidelinesTab, texts.library().libraryTabGuidelines());
        tabBar_->setAccessibleName(texts.library().libraryTabsName());
    });

    const auto addShortcut = [this](const QKeySequence& keys, int by) {
        auto* shortcut = new QShortcut(keys, this);
        // The keys work while the focus is on this page or inside it, so they do not switch tabs
        // from elsewhere in the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, by] { step(by); });
    };
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    // Qt usually reports Shift+Tab as Key_Backtab, so the backward step is bound to that key as
    // well as to Key_Tab with Shift.
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);

    dependencies_.users->bind(this, [this](const AppUserCubit::StatePtr& state) {
        // Other states leave user_ alone, so the person last seen as signed in stays.
        if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
            user_ = signedIn->user;
        }
    });
}

void LibraryPage::step(int by)
{
    // Adding count before the remainder keeps the index from going negative: with three tabs, a
    // step of -1 from tab 0 gives (0 - 1 + 3) % 3 = 2, and a step of 1 from tab 2 gives (2 + 1 +
    // 3) % 3 = 0.
    const int count = tabBar_->count();
    tabBar_->setCurrentIndex((tabBar_->currentIndex() + by + count) % count);
}

} // namespace velmora
