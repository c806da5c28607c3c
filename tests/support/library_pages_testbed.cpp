#include "library_pages_testbed.h"

#include "core/common/models/user_model.h"
#include "core/data/box_names.h"
#include "core/network/connection_checker.h"
#include "core/services/research/api/auth_client.h"
#include "features/library/data/repositories/library_repository_impl.h"
#include "features/library/data/source/local/library_local_data_source_impl.h"
#include "features/library/data/source/remote/library_remote_data_source_impl.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "records/record_store.h"
#include "records/translated_text.h"

#include <QLayout>

namespace velmora::test {

namespace {

// A connection that never reports a change: the retry views word themselves as online.
class QuietConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

std::vector<standin::RecordId> idsOf(const std::vector<standin::Json>& records)
{
    std::vector<standin::RecordId> ids;
    for (const standin::Json& record : records) {
        ids.push_back(record.at("id").get<standin::RecordId>());
    }
    return ids;
}

} // namespace

LibraryPagesTestbed::LibraryPagesTestbed()
    : connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0))),
      images(std::make_shared<ImageLoader>(
          ImageLoader::Dependencies{.research = service, .cacheFolder = boxesDir.filePath(QStringLiteral("images"))}))
{
    const auto& demo = standin::verifiedDemoAccount();
    const Json payload = await(service->authClient().login(
        {.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))}));
    users->updateUser(UserModel::fromJson(payload));

    const auto box = await(boxes->openBox(BoxNames::library, BoxContent::Personal)).value();
    auto repository = std::make_shared<LibraryRepositoryImpl>(std::make_shared<LibraryRemoteDataSourceImpl>(service),
                                                              std::make_shared<LibraryLocalDataSourceImpl>(box));
    library = std::make_shared<LibraryBloc>(
        LibraryBloc::UseCases{
            .getCourses = std::make_shared<GetCourses>(repository),
            .getGuidelines = std::make_shared<GetGuildeLines>(repository),
            .getTemplateCategories = std::make_shared<GetTemplateCategories>(repository),
            .getTemplates = std::make_shared<GetTemplates>(repository),
            .updateCourse = std::make_shared<UpdateCourse>(repository),
        },
        *users);
}

void LibraryPagesTestbed::seedCourses(int count)
{
    standin::RecordStore& records = standin.server().records();
    records.transaction([&] {
        records.unlink("slide.slide", idsOf(records.all("slide.slide")));
        records.unlink("slide.channel", idsOf(records.all("slide.channel")));
        for (int number = 1; number <= count; ++number) {
            // Newest first: the first course was written last.
            const int minutes = count - number;
            const std::string name = "Course " + std::to_string(number);
            records.create("slide.channel",
                           {{"name", standin::translatedText(name, name)},
                            {"sequence", number},
                            {"description_short", standin::translatedText("What course " + std::to_string(number) + " teaches.",
                                                                          "Ce qu'enseigne le cours " + std::to_string(number) + ".")},
                            {"is_published", true},
                            {"image_1920", false},
                            {"write_date", QStringLiteral("2026-02-01 %1:%2:00")
                                               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                               .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                                               .toStdString()}});
        }
    });
}

void LibraryPagesTestbed::renameCourse(int number, const QString& name)
{
    standin::RecordStore& records = standin.server().records();
    for (const standin::Json& course : records.all("slide.channel")) {
        if (course.at("sequence") == number) {
            records.write("slide.channel", {course.at("id").get<standin::RecordId>()},
                          {{"name", standin::translatedText(name.toStdString(), name.toStdString())}});
        }
    }
}

LibraryPage* LibraryPagesTestbed::open(QWidget& window)
{
    auto* page = new LibraryPage({.library = library, .users = users, .connectivity = connectivity, .images = images});
    window.layout()->addWidget(page);
    return page;
}

} // namespace velmora::test
