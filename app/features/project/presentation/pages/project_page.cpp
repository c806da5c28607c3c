/*
 * Shows the signed-in person's project as one of four views: loader, try again, no project, or the
 * tabs for papers, milestones and settings. A change of user leads to followUser, which requests
 * the project; the bloc's answers reach handleState, which updates the flags, the project and the
 * tabs. render then derives the visible view from those fields alone, so code that changes them
 * has to call it afterwards. A refresh keeps the tabs in place and swaps the refresh button for a
 * spinner.
 */
#include "features/project/presentation/pages/project_page.h"

#include "features/project/l10n/project_texts.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/pages/project_articles_page.h"
#include "features/project/presentation/widgets/project_general_info/p_general_info.h"
#include "features/project/presentation/widgets/project_milestone/p_milestones.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/common/widgets/v_fullscreen_loader.h"
#include "core/common/widgets/v_icon_button.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_no_content.h"
#include "core/common/widgets/v_svg_picture.h"
#include "core/common/widgets/v_tab_bar.h"
#include "core/common/widgets/v_try_again.h"
#include "core/error/failure_text.h"
#include "core/responsive/responsive_constraint.h"
#include "core/route/app_router.h"
#include "core/theme/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr qreal kRefreshSize = 20;
constexpr qreal kIllustrationWidth = 150;

// Keeps the order, so the same questions in another order count as a change in samePapers.
QStringList namesOf(const std::vector<ProjectQuestion>& questions)
{
    QStringList names;
    for (const ProjectQuestion& question : questions) {
        names.append(question.name);
    }
    return names;
}

// The papers tab is made from the project's id, title and questions; only a change of those makes it anew.
bool samePapers(const Project& shown, const Project& loaded)
{
    return shown.id == loaded.id && shown.name == loaded.name && namesOf(shown.questions) == namesOf(loaded.questions);
}

} // namespace

// Builds the four views once; later changes switch between them. The order in which they join
// views_ matters, because render and shownView find the no-project view by its index 2.
ProjectPage::ProjectPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies)), views_(new QStackedWidget)
{
    loader_ = new VFullscreenLoader({.message = QStringLiteral(" ")});
    loader_->setObjectName(QStringLiteral("projectLoader"));
    views_->addWidget(loader_);

    tryAgain_ = new VTryAgain({.onRetry = [this] { getProject(); }}, *dependencies_.connectivity);
    views_->addWidget(tryAgain_);

    start_ = new VElevatedButton(QString(), [this] {
        if (auto* router = AppRouter::of(this)) {
            [[maybe_unused]] auto opened = router->push(QStringLiteral("/create-project"));
        }
    }, {.icon = QStringLiteral("add"), .iconSize = 14});
    start_->setObjectName(QStringLiteral("startProject"));
    noProject_ = new VNoContent({.illustration = new VSvgPicture(QStringLiteral(":/svgs/project.svg"), kIllustrationWidth),
                                 .action = start_});
    // A wrapper that centres the notice vertically. The stack holds this wrapper, not noProject_
    // itself, which is why shownView translates between them.
    auto* noProjectView = new QWidget;
    auto* centred = new QVBoxLayout(noProjectView);
    centred->addStretch(1);
    centred->addWidget(noProject_, 0, Qt::AlignHCenter);
    centred->addStretch(1);
    views_->addWidget(noProjectView);

    tabsView_ = new QWidget;
    auto* tabsColumn = new QVBoxLayout(tabsView_);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(int(tokens::spaceSm));
    tabBar_ = new VTabBar;
    // Adds unnamed tabs to match the enum's range; the names come from the translation callback
    // below. The tab's number is also its page index in tabViews_.
    for (int tab = papersTab; tab <= settingsTab; ++tab) {
        tabBar_->addTab(QString());
    }
    auto* bar = new ResponsiveConstraint(tabBar_, tokens::contentWide);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->addStretch(1);
    header->addWidget(bar, 100);
    refresh_ = new VIconButton(QStringLiteral("refresh"), kRefreshSize, ThemeColor(&ColorScheme::onSurface), QString());
    refresh_->setObjectName(QStringLiteral("refreshProject"));
    connect(refresh_, &QAbstractButton::clicked, this, [this] { refresh(); });
    spinner_ = new VLoader(2, kRefreshSize);
    spinner_->hide();
    header->addWidget(refresh_, 0, Qt::AlignVCenter);
    header->addWidget(spinner_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    tabsColumn->addLayout(header);
    tabViews_ = new QStackedWidget;
    tabsColumn->addWidget(tabViews_, 1);
    // Covers the person's clicks. showProject sets the index again itself, since pages come and go
    // without the tab changing.
    connect(tabBar_, &QTabBar::currentChanged, tabViews_, &QStackedWidget::setCurrentIndex);
    views_->addWidget(tabsView_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // No title: the home frame shows the tab's.
    layout->addWidget(new VLayout(views_, {.bodyPaddingOff = true, .alignment = {}}));

    // The widgets above were made with empty or blank texts, so a new text has to be set here to
    // appear at all and to follow the language.
    keepTranslated(this, [this](const AppLocalizations& texts) {
        const ProjectTexts& project = texts.project();
        loader_->messageLabel()->setText(project.projectScreenLoading());
        noProject_->setTitle(project.projectScreenNoProjectTitle());
        noProject_->setSubtitle(project.projectScreenNoProjectSubtitle(user_ ? user_->name : QString()));
        start_->setText(project.projectScreenStart());
        tabBar_->setTabText(papersTab, project.projectScreenTabPapers());
        tabBar_->setTabText(milestonesTab, project.projectScreenTabMilestones());
        tabBar_->setTabText(settingsTab, project.projectScreenTabSettings());
        tabBar_->setAccessibleName(project.projectScreenTabsName());
        refresh_->setAccessibleName(project.projectScreenRefresh());
        spinner_->setAccessibleName(project.projectScreenRefresh());
    });

    // Subscribed after the widgets are made, because both handlers write to them.
    dependencies_.projects->listen(this, [this](const ProjectBloc::StatePtr& state) { handleState(*state); });
    dependencies_.users->bind(this, [this](const AppUserCubit::StatePtr& state) {
        const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get());
        followUser(signedIn ? std::optional(signedIn->user) : std::nullopt);
    });
    render();
}

ProjectPage::~ProjectPage() = default;

// 0 stands for no user or a user without a partner; the request is sent with it all the same.
qint64 ProjectPage::partnerId() const
{
    return user_ && user_->partner ? user_->partner->id : 0;
}

// Takes over a new user state. Going from user 7 to user 8, or to no one, drops the project and
// returns to the loader; a changed name for user 7 keeps the tabs and only updates the data. The
// first sign-in has nothing to clear and skips the reset.
void ProjectPage::followUser(const std::optional<User>& user)
{
    const bool samePerson = user && user_ && user->id == user_->id;
    if (!samePerson && (user_ || project_)) {
        // Someone else, or no one: what was shown was the previous person's.
        dropTabs();
        project_.reset();
        isLoading_ = true;
        isRefreshing_ = false;
        load_ = Load::none;
    }
    // Assigned after the comparison above, which needs the previous person, and before getProject,
    // which reads the partner from it.
    user_ = user;
    noProject_->setSubtitle(l10n(this).project().projectScreenNoProjectSubtitle(user_ ? user_->name : QString()));
    render();
    if (user_) {
        getProject();
    }
}

// Raises the loader at once when there is no project to look at, for example on a retry after a
// failed first load, instead of waiting for the bloc's loading state. noLoader suppresses that for
// a refresh.
void ProjectPage::getProject(bool forceRemote, bool noLoader)
{
    if (!isLoading_ && !project_ && !noLoader) {
        isLoading_ = true;
        render();
    }
    dependencies_.projects->add(std::make_shared<const ProjectGet>(partnerId(), forceRemote));
}

void ProjectPage::refresh()
{
    // Set before the request, so that the loading state which follows finds it and render leaves
    // the tabs visible.
    isRefreshing_ = true;
    isLoading_ = false;
    render();
    getProject(true, true);
}

// Branches that change what is shown fall through to render at the end. An update's success goes
// through refresh, which renders itself; its failure and unrelated states return without touching
// the view.
void ProjectPage::handleState(const ProjectState& state)
{
    const ProjectTexts& texts = l10n(this).project();
    if (dynamic_cast<const ProjectGetLoading*>(&state)) {
        load_ = Load::running;
    } else if (const auto* loaded = dynamic_cast<const ProjectGetSuccess*>(&state)) {
        isLoading_ = false;
        isRefreshing_ = false;
        load_ = Load::done;
        // May be empty, which is a successful answer too: showProject then drops the tabs and
        // render shows the invitation to start a project.
        project_ = loaded->project;
        showProject();
    } else if (const auto* failed = dynamic_cast<const ProjectGetFailure*>(&state)) {
        isLoading_ = false;
        load_ = Load::failed;
        failure_ = failed->failure;
    } else if (dynamic_cast<const ProjectUpdateLoading*>(&state)) {
        vFlushbar(this, texts.projectScreenUpdating(),
                  {.type = FlushBarType::info, .flushbarPosition = FlushbarPosition::bottom});
    } else if (dynamic_cast<const ProjectUpdateSuccess*>(&state)) {
        vFlushbar(this, texts.projectScreenUpdated(), {.flushbarPosition = FlushbarPosition::bottom});
        // The changed project is read from the server again rather than patched here.
        refresh();
        return;
    } else if (dynamic_cast<const ProjectUpdateFailure*>(&state)) {
        vFlushbar(this, texts.projectScreenUpdateFailed(),
                  {.type = FlushBarType::error, .flushbarPosition = FlushbarPosition::bottom});
        return;
    } else {
        return;
    }
    render();
}

// Brings the three tabs in line with the project. Milestones and settings take new data in place
// and so keep their widgets; the papers tab gets its data through its constructor and has to be
// replaced.
void ProjectPage::showProject()
{
    if (!project_) {
        dropTabs();
        return;
    }
    const Project& project = *project_;
    // Compared with the project the tab was made from. A new title or question replaces the tab; a
    // change of milestones alone leaves it, with the papers it has listed.
    if (papers_ && !samePapers(*papersProject_, project)) {
        // Deleting a widget also takes it out of the stack, so the new one can be inserted at the
        // same index.
        delete papers_;
        papers_ = nullptr;
    }
    if (!papers_) {
        // A missing partner is passed as an empty optional, not as the 0 of partnerId(), because
        // the papers page tells "no partner" apart that way.
        papers_ = new ProjectArticlesPage({.projects = dependencies_.projects,
                                           .configuration = dependencies_.configuration,
                                           .connectivity = dependencies_.connectivity,
                                           .images = dependencies_.images},
                                          user_ && user_->partner ? std::optional(user_->partner->id) : std::nullopt,
                                          project);
        papersProject_ = project;
        tabViews_->insertWidget(papersTab, papers_);
    }
    if (milestones_) {
        milestones_->setMilestones(project.milestones);
    } else {
        // The callback lets the milestones tab start the same refresh as the button in the header.
        milestones_ = new PMilestones({.projects = dependencies_.projects, .clock = dependencies_.clock},
                                      project.milestones, [this] { refresh(); });
        tabViews_->insertWidget(milestonesTab, milestones_);
    }
    if (settings_) {
        settings_->setProject(project);
    } else {
        settings_ = new PGeneralInfo({.projects = dependencies_.projects, .askAi = dependencies_.askAi}, project);
        tabViews_->insertWidget(settingsTab, settings_);
    }
    // Removing and inserting pages can shift the stack's current index, while the tab bar still
    // holds the person's choice; this puts the two back together.
    tabViews_->setCurrentIndex(tabBar_->currentIndex());
}

// The pointers must be cleared, since showProject reads null as "make this tab". Deleting a null
// pointer does nothing, so this may be called with no tabs made. The next project opens on the
// papers tab.
void ProjectPage::dropTabs()
{
    delete papers_;
    delete milestones_;
    delete settings_;
    papers_ = nullptr;
    milestones_ = nullptr;
    settings_ = nullptr;
    tabBar_->setCurrentIndex(papersTab);
}

// The order of the tests is the priority: loading, then failure, then no project, then the tabs.
// With a project shown, a running refresh has load_ running and isRefreshing_ true, so the first
// test fails and the tabs stay. A failed load hides the tabs even though project_ is still held.
void ProjectPage::render()
{
    QWidget* shown = tabsView_;
    if (isLoading_ || (load_ == Load::running && !isRefreshing_)) {
        shown = loader_;
    } else if (load_ == Load::failed) {
        tryAgain_->setMessage(failure_ ? failureText(*failure_, l10n(this)) : QString());
        shown = tryAgain_;
    } else if (!project_) {
        shown = views_->widget(2);
    }
    views_->setCurrentWidget(shown);
    refresh_->setEnabled(!isRefreshing_);
    refresh_->setVisible(!isRefreshing_);
    spinner_->setVisible(isRefreshing_);
}

// Gives the notice itself instead of its centring wrapper; the other views are returned as they
// sit in the stack.
QWidget* ProjectPage::shownView() const
{
    return views_->currentWidget() == views_->widget(2) ? noProject_ : views_->currentWidget();
}

} // namespace velmora
