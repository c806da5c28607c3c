#include "library_pages_testbed.h"
#include "fakes/quiet_connection.h"

#include "core/common/models/user_model.h"
#include "core/data/box_names.h"
#include "core/network/connection_checker.h"
#include "core/services/research/api/auth_client.h"
#include "features/library/data/repositories/library_repository_impl.h"
#include "features/library/data/source/local/library_local_data_source_impl.h"
#include "features/library/data/source/remote/library_remote_data_source_impl.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "records/demo/demo_files.h"
#include "records/record_store.h"
#include "records/translated_text.h"

#include <QBoxLayout>

#include <stdexcept>

namespace velmora::test {

namespace {

// Copies the ids out first, so an unlink works from a list of its own and not from the records it
// is removing. A record without an id throws.
std::vector<standin::RecordId> idsOf(const std::vector<standin::Json>& records)
{
    std::vector<standin::RecordId> ids;
    for (const standin::Json& record : records) {
        ids.push_back(record.at("id").get<standin::RecordId>());
    }
    return ids;
}

} // namespace

// The service comes from the base class, and the folders, boxes and users are declared before
// connectivity, images, downloads and library, so they exist when these are built from them. The
// download folder's path is captured by value, so the callback keeps no reference to the testbed.
LibraryPagesTestbed::LibraryPagesTestbed()
    : connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0))),
      images(std::make_shared<ImageLoader>(
          ImageLoader::Dependencies{.research = service, .cacheFolder = boxesDir.filePath(QStringLiteral("images"))})),
      downloads(std::make_shared<FileDownloads>(FileDownloads::Dependencies{
          .research = service, .downloadFolder = [path = downloadsDir.path()]() -> Result<QString> { return path; }}))
{
    const auto& demo = standin::verifiedDemoAccount();
    const Json payload = await(service->authClient().login(
        {.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))}));
    // Puts the person in the cubit that the bloc and both pages are given; forgetCountry() later
    // reads the same user back.
    users->updateUser(UserModel::fromJson(payload));

    const auto box = await(boxes->openBox(BoxNames::library, BoxContent::Personal)).value();
    // One repository serves all the use cases, so a course updated through one goes through the
    // same box and remote source as the courses read by another.
    auto repository = std::make_shared<LibraryRepositoryImpl>(std::make_shared<LibraryRemoteDataSourceImpl>(service),
                                                              std::make_shared<LibraryLocalDataSourceImpl>(box));
    // The bloc gets the cubit itself and no share in its ownership. As users is declared before
    // library, the testbed lets go of the bloc first.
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

// Runs in one transaction that removes the old catalogue and writes the new one. A count of 0
// leaves no courses at all.
void LibraryPagesTestbed::seedCourses(int count)
{
    standin::RecordStore& records = standin.server().records();
    records.transaction([&] {
        // Slides go before their channels, so none is left belonging to a course that is already
        // gone.
        records.unlink("slide.slide", idsOf(records.all("slide.slide")));
        records.unlink("slide.channel", idsOf(records.all("slide.channel")));
        for (int number = 1; number <= count; ++number) {
            // Newest first: the first course was written last.
            const int minutes = count - number;
            // The number becomes a time of day counted back from the first course. With a count of
            // 100, course 1 gets 99 minutes, written as 01:39, and course 100 gets 00:00. Both
            // parts are padded to two digits, so the dates also sort rightly as text, and the
            // hours stay within a day up to 1440 courses.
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

// Finds the course by the sequence seedCourses() gave it and not by its name, so the same course
// can be renamed again. A number that no course has changes nothing. Both languages get the same
// name.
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

// Categories are made before templates, because a template stores the id of its category and that
// id is known only once the record exists.
void LibraryPagesTestbed::seedTemplates(const std::vector<std::string>& categories, const std::vector<TemplateSeed>& templates)
{
    standin::RecordStore& records = standin.server().records();
    records.transaction([&] {
        // Removed in the opposite order: templates refer to categories, so they go first.
        records.unlink("research.template", idsOf(records.all("research.template")));
        records.unlink("research.template.category", idsOf(records.all("research.template.category")));
        std::map<std::string, standin::RecordId> ids;
        for (const std::string& name : categories) {
            // Remembers the id under the name. A name given twice makes two categories, and
            // templates then go to the later one.
            ids[name] = records.create("research.template.category", {{"name", standin::translatedText(name, name)}});
        }
        // Counts down to 0 so that the first template has the latest date: three templates get
        // 00:02, 00:01 and 00:00. Only the minutes vary, so the dates stay valid up to 60
        // templates.
        int minutes = int(templates.size());
        for (const TemplateSeed& entry : templates) {
            // A type other than word or powerpoint gets a PDF's contents, while the record below
            // still carries the type as given. A test can so name a type the application does not
            // know and still have a file behind it.
            const std::string document = entry.type == "word"         ? standin::demo::wordDocument(entry.name)
                                       : entry.type == "powerpoint" ? standin::demo::slidesDocument(entry.name)
                                                                    : standin::demo::pdfDocument(entry.name);
            --minutes;
            // A template without a category stores false in its place. A category that is not
            // among those given makes at() throw, so a misspelt name fails the test at once.
            records.create("research.template",
                           {{"name", standin::translatedText(entry.name, entry.name)},
                            {"total_download", 3},
                            {"category_id", entry.category ? standin::Json(ids.at(*entry.category)) : standin::Json(false)},
                            {"image_1920", standin::demo::picture(QColor(0x45, 0x5A, 0x64), QColor(0x28, 0x35, 0x93), 90, 120)},
                            {"document_type", entry.type},
                            {"favorite_partner_ids", standin::Json::array()},
                            {"document_binary_content", document},
                            {"preview_doc_binary_content", standin::demo::pdfDocument(entry.name + " (preview)")},
                            {"write_date", QStringLiteral("2026-02-01 00:%1:00").arg(minutes, 2, 10, QLatin1Char('0')).toStdString()}});
        }
    });
}

// The country's record is looked up by its code because institutes store its id. A code that no
// country has leaves false, and the institutes are then made without a country.
void LibraryPagesTestbed::seedInstitutes(int count, const std::string& country)
{
    standin::RecordStore& records = standin.server().records();
    standin::Json countryId = false;
    for (const standin::Json& entry : records.all("res.country")) {
        if (entry.value("code", std::string()) == country) {
            countryId = entry.at("id");
        }
    }
    records.transaction([&] {
        records.unlink("academic.institute", idsOf(records.all("academic.institute")));
        for (int number = 1; number <= count; ++number) {
            const std::string name = "Institute " + std::to_string(number);
            records.create("academic.institute",
                           {{"name", name},
                            {"image_1920", standin::demo::picture(QColor(0x00, 0x69, 0x5C), QColor(0x1B, 0x5E, 0x20), 96, 96)},
                            {"country_id", countryId},
                            {"guideline_binary_content", standin::demo::pdfDocument(name + " writing guidelines")}});
        }
    });
}

// Changes a copy of the signed-in user and publishes it through the cubit, so its listeners see an
// ordinary update. The server's record keeps its country. The person must be signed in, as the
// constructor leaves them.
void LibraryPagesTestbed::forgetCountry()
{
    User user = users->stateAs<AppUserSignedIn>()->user;
    if (user.partner) {
        user.partner->countryCode.reset();
    }
    users->updateUser(user);
}

// The window must already have a layout: the page is made without a parent, and adding it to the
// layout makes it the window's child, which the window then deletes.
LibraryCourseDetailPage* LibraryPagesTestbed::openCourse(QWidget& window, const Course& course, SingleShotTimer* viewedTimer)
{
    auto* page = new LibraryCourseDetailPage(course, {.library = library,
                                                      .users = users,
                                                      .connectivity = connectivity,
                                                      .server = service,
                                                      .images = images,
                                                      .viewedTimer = viewedTimer});
    // Only a box layout takes a stretch factor. With 1 the page takes the height that unstretched
    // neighbours leave.
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        column->addWidget(page, 1);
    } else {
        window.layout()->addWidget(page);
    }
    return page;
}

// Reads page after page through the shared bloc, from page 0, and returns the first course whose
// name matches. The bloc is left in the state of the last page read, which a page opened
// afterwards will find.
Course LibraryPagesTestbed::courseNamed(const QString& name)
{
    for (int page = 0;; ++page) {
        const auto read = std::make_shared<const LibraryGetCourses>(page, true);
        await(library->add(read));
        // A state other than success ends the search just as an empty page does; without this
        // check a failed read or a missing name would keep the loop going forever.
        const auto* loaded = dynamic_cast<const LibraryCoursesSuccess*>(library->state().get());
        if (!loaded || loaded->courses.empty()) {
            throw std::runtime_error("the stand-in has no course named " + name.toStdString());
        }
        for (const Course& course : loaded->courses) {
            if (course.displayName == name) {
                return course;
            }
        }
    }
}

// As with openCourse(), the window needs a layout and owns the page once it is added.
LibraryPage* LibraryPagesTestbed::open(QWidget& window)
{
    auto* page = new LibraryPage(
        {.library = library, .users = users, .connectivity = connectivity, .images = images, .downloads = downloads});
    // The whole height of the window, as the shell gives it.
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        column->addWidget(page, 1);
    } else {
        window.layout()->addWidget(page);
    }
    return page;
}

} // namespace velmora::test
