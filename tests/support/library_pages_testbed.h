#pragma once

// The library feature wired as start-up wires it, over the stand-in: the demo person signed in, the
// real remote source, box, repository, use cases and LibraryBloc, the picture loader and a quiet
// connectivity holder; the library tab made over them into a window, and the stand-in's courses
// replaced by a catalogue of the test's own.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_store.h"
#include "core/services/downloads/file_downloads.h"
#include "core/services/images/image_loader.h"
#include "features/library/presentation/bloc/library_bloc.h"
#include "features/library/presentation/pages/library_course_detail_page.h"
#include "features/library/presentation/pages/library_page.h"

#include "research_testbed.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

class LibraryPagesTestbed : public ResearchTestbed {
public:
    LibraryPagesTestbed();

    // The stand-in's courses become `count` of these: "Course 1" (the newest) to "Course <count>",
    // each with a short description, counts of nothing and no picture.
    void seedCourses(int count);
    // The name the stand-in answers for course number `number` from now on.
    void renameCourse(int number, const QString& name);

    // A template of the test's own catalogue: its category none or a name of seedTemplates' categories,
    // its type as the server names it ("pdf", "word", "powerpoint" or another).
    struct TemplateSeed {
        std::string name;
        std::optional<std::string> category;
        std::string type = "pdf";
    };
    // The stand-in's template categories become `categories`, in that order, and its templates these,
    // the first the newest, each with a document of its type, a PDF preview and a picture.
    void seedTemplates(const std::vector<std::string>& categories, const std::vector<TemplateSeed>& templates);
    // The stand-in's institutes become `count` of the country (its two-letter code), "Institute 1"
    // first, each with a PDF guideline.
    void seedInstitutes(int count, const std::string& country = "CM");
    // The signed-in person as the tab reads them from now on, without a country.
    void forgetCountry();

    // The library tab, made as its route makes it, in the window's column.
    LibraryPage* open(QWidget& window);
    // A course's detail page, made as its route makes it, in the window's column; `viewedTimer` is the
    // wait before its viewed mark (the page's own when none).
    LibraryCourseDetailPage* openCourse(QWidget& window, const Course& course, SingleShotTimer* viewedTimer = nullptr);
    // The stand-in's course of that name, read from the server as the learning hub reads it.
    Course courseNamed(const QString& name);

    QTemporaryDir boxesDir;
    // The download folder of the templates' and guidelines' files.
    QTemporaryDir downloadsDir;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(boxesDir.path());
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(boxes);
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    std::shared_ptr<ImageLoader> images;
    std::shared_ptr<FileDownloads> downloads;
    std::shared_ptr<LibraryBloc> library;
};

} // namespace velmora::test
