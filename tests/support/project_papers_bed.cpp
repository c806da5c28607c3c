/*
 * Runs the project's papers tab and a paper's page on a router of its own, with the demo person
 * signed in by the constructor. A test shapes the server first, through seedPapers(),
 * resolvePictures() or answerConfigurations(), and then opens the tab over the shared bloc and
 * service. The route builders read the bed's members at the moment a route is opened, so what they
 * need must be set before that. The chat and subscription routes show an empty widget and leave an
 * entry in the pushed list.
 */
#include "project_papers_bed.h"
#include "fakes/quiet_connection.h"

#include "core/common/models/user_model.h"
#include "core/data/box_names.h"
#include "core/network/connection_checker.h"
#include "core/services/research/api/auth_client.h"
#include "features/project/data/source/remote/project_remote_data_source_impl.h"

#include "accounts/demo_accounts.h"
#include "project_bloc_fixture.h"
#include "records/record_store.h"

#include <QBoxLayout>

namespace velmora::test {

namespace {

// The n-th citation of a seeded paper: a bare address in every second one.
std::string citation(const std::string& title, std::size_t number)
{
    // For the title Water, number 3 yields "Author 3 (2020). On Water, part 3." and stops there;
    // number 4 gets an address ending in 4 after it. A paper with four references so carries two
    // addresses.
    std::string text = "Author " + std::to_string(number) + " (2020). On " + title + ", part " + std::to_string(number) + ".";
    if (number % 2 == 0) {
        text += " https://doi.example.org/10.1/" + std::to_string(number);
    }
    return text;
}

} // namespace

ProjectPapersBed::ProjectPapersBed()
    : connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0))),
      images(std::make_shared<ImageLoader>(
          ImageLoader::Dependencies{.research = service, .cacheFolder = boxesDir.filePath(QStringLiteral("images"))})),
      configuration(std::make_shared<AppConfigurationCubit>(service))
{
    const auto& demo = standin::verifiedDemoAccount();
    // The login has to be answered before the holder can be filled, and the bloc made below is
    // handed that holder with the person already in it.
    const Json payload = await(service->authClient().login(
        {.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))}));
    users->updateUser(UserModel::fromJson(payload));
    // Read back from the signed-in state, so it must come after updateUser(), and it relies on the
    // demo person having a partner.
    partnerId = users->stateAs<AppUserSignedIn>()->user.partner->id;
    tabPartnerId = partnerId;

    projects = makeProjectBloc(service, *boxes, *users);
}

ProjectPapersBed::~ProjectPapersBed()
{
    // The pages go before the holders they listen to.
    router_.reset();
}

standin::RecordId ProjectPapersBed::projectId()
{
    // The first project whose partner is the demo person wins. The id is looked up on each call
    // and not kept, so it follows changes a test makes to the records.
    for (const standin::Json& project : standin.server().records().all("project.project")) {
        if (project.at("partner_id") == partnerId) {
            return project.at("id").get<standin::RecordId>();
        }
    }
    throw std::runtime_error("the demo person has no project");
}

void ProjectPapersBed::seedPapers(const std::vector<PaperSeed>& papers)
{
    standin::RecordStore& records = standin.server().records();
    // Found before the transaction begins, so a missing project throws with the old papers
    // untouched.
    const standin::RecordId project = projectId();
    const std::string pictures = standin.baseUrl().toString().toStdString() + "/assistant/pictures/";
    records.transaction([&] {
        std::vector<standin::RecordId> old;
        // The ids are gathered first and unlinked in one go, so no record is removed while this
        // loop walks over them.
        for (const standin::Json& paper : records.all("project.article")) {
            if (paper.at("project_id") == project) {
                old.push_back(paper.at("id").get<standin::RecordId>());
            }
        }
        records.unlink("project.article", old);
        for (const PaperSeed& paper : papers) {
            standin::Json references = standin::Json::array();
            // Numbers run from 1 to the wanted count, so zero references leave an empty array, not
            // a missing field.
            for (std::size_t number = 1; number <= paper.references; ++number) {
                references.push_back({{"citation", citation(paper.title, number)}});
            }
            // The addresses and the picture's name take only the title's first letter: Savings and
            // Solar would share theirs, so seeds that must be told apart by address need different
            // initials.
            records.create("project.article",
                           {{"title", paper.title},
                            {"project_id", project},
                            {"url", "https://papers.example.org/abs/" + paper.title.substr(0, 1)},
                            {"full_text_url", "https://papers.example.org/pdf/" + paper.title.substr(0, 1)},
                            {"published_date", "2023-04-12"},
                            {"authors", "Achieng, M.; Otieno, P."},
                            {"abstract", "A study of " + paper.title + " in rural households."},
                            {"journal", "Journal of Development Finance"},
                            {"quality_tier", "standard"},
                            {"references", references},
                            {"keywords", standin::Json::array({{{"keyword", "savings"}}})},
                            {"image_urls", paper.picture ? standin::Json::array({pictures + "figure-" + paper.title.substr(0, 1) + ".png"})
                                                         : standin::Json::array()}});
        }
    });
}

void ProjectPapersBed::resolvePictures()
{
    standin::RecordStore& records = standin.server().records();
    const std::string base = standin.baseUrl().toString().toStdString();
    for (const standin::Json& paper : records.all("project.article")) {
        standin::Json pictures = standin::Json::array();
        // A paper without the field counts as having no pictures and is written back with an empty
        // list.
        for (const standin::Json& address : paper.value("image_urls", standin::Json::array())) {
            const std::string text = address.get<std::string>();
            // A path such as /pictures/a.png gets the base put in front. Whole addresses start
            // with their scheme and not a slash, so they are kept, and a second run changes
            // nothing.
            pictures.push_back(text.starts_with('/') ? base + text : text);
        }
        records.write("project.article", {paper.at("id").get<standin::RecordId>()}, {{"image_urls", pictures}});
    }
}

std::vector<Article> ProjectPapersBed::serverPapers()
{
    // A fresh remote source asks the server directly, past the bloc and its box. The domain keeps
    // only papers whose project_id equals the demo project's id.
    ProjectRemoteDataSourceImpl remote(service);
    const Json domain = Json::array({Json::array({"project_id", "=", projectId()})});
    return await(remote.getArticles(domain, 0, 0)).articles;
}

Project ProjectPapersBed::project()
{
    ProjectRemoteDataSourceImpl remote(service);
    // The lookup goes by the partner, not by a project id. An empty answer becomes an exception,
    // so callers always get a real project.
    const auto project = await(remote.getProject(partnerId));
    if (!project) {
        throw std::runtime_error("the demo person has no project");
    }
    return *project;
}

void ProjectPapersBed::answerConfigurations(const standin::Json& entries)
{
    // The entries are wrapped as a JSON-RPC result, with the response code beside the data. Call
    // this before loadConfigurations() if the load is to get them.
    recordRoute(QStringLiteral("configurations"),
                {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", entries}}}});
}

void ProjectPapersBed::loadConfigurations()
{
    await(configuration->loadConfigurations());
}

ProjectArticlesPage* ProjectPapersBed::openTab(QWidget& window, std::optional<Project> project)
{
    // Stored before the navigation, because the "/papers" builder reads it, and tabPartnerId with
    // it, only when go() opens that route.
    tabProject_ = std::move(project);
    // Makes a builder for a noted route. The path is copied into the inner function, which lives
    // on in the router's configuration after this call has returned.
    auto noted = [this](const QString& path) {
        return [this, path](const PageRequest& request) {
            Pushed entry{.path = path};
            // Only the chat route's arguments are decoded; for the subscription route it is enough
            // to know whether an argument came along.
            if (path == QStringLiteral("/chat-room")) {
                entry.chat = ChatRoomArguments::read(request.state);
            } else {
                entry.extraGiven = !request.state.extra.isAbsent();
            }
            pushed.push_back(entry);
            return RoutePage{new QWidget};
        };
    };
    router_ = std::make_unique<AppRouter>(AppRouter::Config{
        .routes = {{QStringLiteral("/start"), rootNavigatorKey, [](const PageRequest&) { return RoutePage{new QWidget}; }},
                   {QStringLiteral("/papers"), rootNavigatorKey,
                    [this](const PageRequest&) {
                        return RoutePage{new ProjectArticlesPage(
                            {.projects = projects, .configuration = configuration, .connectivity = connectivity, .images = images},
                            tabPartnerId, tabProject_)};
                    }},
                   {QStringLiteral("/article-detail"), rootNavigatorKey,
                    [this](const PageRequest& request) {
                        return RoutePage{new ProjectArticleDetailPage(ArticleDetailArguments::read(request.state).article,
                                                                      {.server = service, .connectivity = connectivity})};
                    }},
                   {QStringLiteral("/chat-room"), rootNavigatorKey, noted(QStringLiteral("/chat-room"))},
                   {QStringLiteral("/service-subscribe"), rootNavigatorKey, noted(QStringLiteral("/service-subscribe"))}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator_,
        .initialLocation = QStringLiteral("/start"),
    });
    // A box layout gives the navigator the stretch, another layout takes it plainly. The window
    // must have a layout of some kind before this call.
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        column->addWidget(router_->rootNavigator(), 1);
    } else {
        window.layout()->addWidget(router_->rootNavigator());
    }
    // The router starts on an empty page, so the tab arrives by a navigation, and settledOn()
    // below waits out its transition.
    router_->go(QStringLiteral("/papers"));
    return settledOn<ProjectArticlesPage>();
}

} // namespace velmora::test
