// LibraryBloc over its real use cases, repository, box and the stand-in: the states of every
// operation, what each answer carries back, overlapping reads, and sign-out.

#include "library_testbed.h"

#include "core/common/cubits/app_user_cubit.h"
#include "features/library/presentation/bloc/library_bloc.h"

#include "state_recorder.h"

#include <functional>
#include <set>

namespace velmora::test {
namespace {

// Each test builds a bloc, attaches a StateRecorder and adds events, then compares the recorded
// states with what the server's records or the box hold. The recorder is attached after any
// preparation that should not be counted. Awaiting what add() returns waits for that event to be
// handled.
class LibraryBlocTest : public LibraryTest {
protected:
    // The person is taken from the bed's own holder, so both holders name the same one and the
    // bloc has somebody signed in from the start.
    LibraryBlocTest()
    {
        // The person's holder over the test's own box store, so sign-out empties the library box.
        users->updateUser(bed.users->stateAs<AppUserSignedIn>()->user);
    }

    // All five use cases share the one repository, so what a test reads through it directly is
    // also in the box the bloc reads from. The bloc is given the holder by reference; each test
    // keeps its bloc in a local variable, so it is gone before the fixture's holder is.
    std::unique_ptr<LibraryBloc> makeBloc()
    {
        return std::make_unique<LibraryBloc>(LibraryBloc::UseCases{
                                                 .getCourses = std::make_shared<GetCourses>(repository),
                                                 .getGuidelines = std::make_shared<GetGuildeLines>(repository),
                                                 .getTemplateCategories = std::make_shared<GetTemplateCategories>(repository),
                                                 .getTemplates = std::make_shared<GetTemplates>(repository),
                                                 .updateCourse = std::make_shared<UpdateCourse>(repository),
                                             },
                                             *users);
    }

    // Takes the id from the server's records instead of fixing a number. There must be at least
    // one course, since front() needs one.
    qint64 firstCourse() { return records().all("slide.channel").front().at("id").get<qint64>(); }

    // The store belongs to the base class, which is built first, so it is ready when this is
    // initialised.
    std::shared_ptr<AppUserCubit> users = std::make_shared<AppUserCubit>(store);
};

// Hands back the event as a pointer to the base type. Tests that later compare operationId() make
// their events with make_shared and keep the concrete type.
template <class E, class... Args>
std::shared_ptr<const LibraryEvent> event(Args&&... args)
{
    return std::make_shared<const E>(std::forward<Args>(args)...);
}

// One operation: where the server stands, the event, and the states it goes through.
struct Operation {
    // Also the name of the generated test, so it must be unique and made of letters and digits, as
    // gtest requires.
    const char* what;
    // With cached, the first page is read while the server can be reached and the event is then
    // handled offline.
    enum { online, offline, cached } server;
    // A function and not a ready event, because the parameters are made before any fixture exists
    // and the ids of the course and the partner are known only inside the test.
    std::function<std::shared_ptr<const LibraryEvent>(qint64 course, qint64 partner)> event;
    // The names in the order expected; an empty list means the operation must give no state at
    // all.
    QStringList states;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Operation.
// It makes a failure print the name instead of the raw bytes.
void PrintTo(const Operation& operation, std::ostream* out)
{
    *out << '"' << operation.what << '"';
}

class LibraryBlocOperation : public LibraryBlocTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(LibraryBlocOperation, GoesThroughItsStates)
{
    const Operation& operation = GetParam();
    const qint64 course = firstCourse();
    auto bloc = makeBloc();
    if (operation.server == Operation::cached) {
        // Fills the box with the page the event will ask for, 25 courses from offset 0. It goes
        // straight to the repository and runs before the recorder is attached, so it adds no
        // states.
        ASSERT_TRUE(await(repository->getCourses(Json::array(), false, 25, 0)));
    }
    StateRecorder<LibraryState> recorder(*bloc);
    const auto handle = [&] { await(bloc->add(operation.event(course, partnerId))); };
    if (operation.server == Operation::online) {
        handle();
    } else {
        // Both the offline and the cached cases come here; they differ only in whether the box was
        // filled first.
        offline(handle);
    }
    EXPECT_EQ(recorder.names(), operation.states);
}

// Each read goes through a loading state and then a success or a failure. Marking a course as
// viewed has no loading state, and gives no state at all when it fails or when the partner is
// another one, as with partner + 1000. The first two rows expect the same states, but the second
// gets them without a server, so its answer can only come from the box.
INSTANTIATE_TEST_SUITE_P(
    Library, LibraryBlocOperation,
    ::testing::Values(
        Operation{"CoursesFromTheServer", Operation::online, [](qint64, qint64) { return event<LibraryGetCourses>(0, false); },
                  {"LibraryCoursesLoading", "LibraryCoursesSuccess"}},
        Operation{"CoursesFromTheCache", Operation::cached, [](qint64, qint64) { return event<LibraryGetCourses>(0, false); },
                  {"LibraryCoursesLoading", "LibraryCoursesSuccess"}},
        Operation{"CoursesOffline", Operation::offline, [](qint64, qint64) { return event<LibraryGetCourses>(0, false); },
                  {"LibraryCoursesLoading", "LibraryCoursesFailure"}},
        Operation{"MarkViewed", Operation::online,
                  [](qint64 course, qint64 partner) { return event<LibraryAddViewedCourse>(course, partner); },
                  {"LibraryAddViewedCourseSuccess"}},
        Operation{"MarkViewedForAnotherPartner", Operation::online,
                  [](qint64 course, qint64 partner) { return event<LibraryAddViewedCourse>(course, partner + 1000); }, {}},
        Operation{"MarkViewedOffline", Operation::offline,
                  [](qint64 course, qint64 partner) { return event<LibraryAddViewedCourse>(course, partner); }, {}},
        Operation{"Categories", Operation::online, [](qint64, qint64) { return event<LibraryGetTemplateCategories>(false); },
                  {"LibraryTemplatesLoading", "LibraryTemplateCategoriesSuccess"}},
        Operation{"CategoriesOffline", Operation::offline,
                  [](qint64, qint64) { return event<LibraryGetTemplateCategories>(false); },
                  {"LibraryTemplatesLoading", "LibraryTemplateCategoriesFailure"}},
        Operation{"Templates", Operation::online,
                  [](qint64, qint64) { return event<LibraryGetTemplates>(std::nullopt, 0, false); },
                  {"LibraryTemplatesLoading", "LibraryTemplatesSuccess"}},
        Operation{"TemplatesOffline", Operation::offline,
                  [](qint64, qint64) { return event<LibraryGetTemplates>(std::nullopt, 0, false); },
                  {"LibraryTemplatesLoading", "LibraryTemplatesFailure"}},
        Operation{"Guidelines", Operation::online,
                  [](qint64, qint64) { return event<LibraryGetGuidelines>(QStringLiteral("CM"), 0, false); },
                  {"LibraryGuidelinesLoading", "LibraryGuidelinesSuccess"}},
        Operation{"GuidelinesOffline", Operation::offline,
                  [](qint64, qint64) { return event<LibraryGetGuidelines>(QStringLiteral("CM"), 0, false); },
                  {"LibraryGuidelinesLoading", "LibraryGuidelinesFailure"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LibraryBlocTest, EachAnswerCarriesItsRequestAndWhatItAskedFor)
{
    // One recorder runs through the whole test, so the indexes add up: the courses take states 0
    // and 1, the guidelines 2 and 3, the templates 4 and 5, and the viewed course, which has no
    // loading state, takes 6.
    auto bloc = makeBloc();
    StateRecorder<LibraryState> recorder(*bloc);

    // Pages count from 0, so this is the second one: the three names below are the courses after
    // the first 25.
    const auto courses = std::make_shared<const LibraryGetCourses>(1, false);
    await(bloc->add(courses));
    const auto* coursePage = recorder.at<LibraryCoursesSuccess>(1);
    // A null pointer here means that the state at that index is of another type, and the checks
    // below would read through it.
    ASSERT_NE(coursePage, nullptr);
    EXPECT_EQ(recorder.at<LibraryCoursesLoading>(0)->operationId(), courses->operationId());
    EXPECT_EQ(coursePage->operationId(), courses->operationId());
    EXPECT_EQ(coursePage->page, 1);
    EXPECT_EQ(namesOf(coursePage->courses), QStringList({"Systematic Reviews", "Mixed Methods Research", "Preparing Your Viva"}));

    const auto guidelines = std::make_shared<const LibraryGetGuidelines>(QStringLiteral("CM"), 1, false);
    await(bloc->add(guidelines));
    const auto* guidelinePage = recorder.at<LibraryGuidelinesSuccess>(3);
    ASSERT_NE(guidelinePage, nullptr);
    EXPECT_EQ(guidelinePage->operationId(), guidelines->operationId());
    EXPECT_EQ(guidelinePage->countryCode, "CM");
    EXPECT_EQ(guidelinePage->page, 1);
    EXPECT_EQ(guidelinePage->guidelines.size(), 2u) << "27 institutes with a file: the second page holds two";

    const auto theses = std::make_shared<const LibraryGetTemplates>(QStringLiteral("Thesis"), 0, false);
    await(bloc->add(theses));
    const auto* templatePage = recorder.at<LibraryTemplatesSuccess>(5);
    ASSERT_NE(templatePage, nullptr);
    EXPECT_EQ(templatePage->operationId(), theses->operationId());
    EXPECT_EQ(templatePage->category, QStringLiteral("Thesis"));
    EXPECT_EQ(namesOf(templatePage->templates), QStringList({"Master's thesis", "Doctoral thesis"}));

    const qint64 course = firstCourse();
    const auto viewed = std::make_shared<const LibraryAddViewedCourse>(course, partnerId);
    await(bloc->add(viewed));
    const auto* marked = recorder.at<LibraryAddViewedCourseSuccess>(6);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->operationId(), viewed->operationId());
    EXPECT_EQ(marked->courseId, course);
    // Read from the server's own record, so the success state is shown to stand for a change that
    // really arrived there.
    const Json viewers = records().find("slide.channel", course)->at("viewed_partner_ids");
    EXPECT_NE(std::find(viewers.begin(), viewers.end(), Json(partnerId)), viewers.end());

    // A set keeps equal ids once, so four entries remain only if all four differ.
    const std::set<OperationId> requests = {courses->operationId(), guidelines->operationId(), theses->operationId(), viewed->operationId()};
    EXPECT_EQ(requests.size(), 4u) << "every request has an operation id of its own";
}

// The templates tab asks for the categories and at once for a page: two loading states, then the two
// answers as they arrive.
TEST_F(LibraryBlocTest, CategoriesThenTemplatesGiveTwoLoadingStates)
{
    auto bloc = makeBloc();
    StateRecorder<LibraryState> recorder(*bloc);
    // Both events are added before either is awaited, so the two reads overlap as they do when the
    // tab opens.
    auto categories = bloc->add(event<LibraryGetTemplateCategories>(false));
    auto templates = bloc->add(event<LibraryGetTemplates>(std::nullopt, 0, false));
    await(std::move(categories));
    await(std::move(templates));
    const QStringList names = recorder.names();
    // The size comes first because the set compared below would hide a state that came twice.
    ASSERT_EQ(names.size(), 4);
    // The loading states have a fixed place at the front. The two answers may come in either
    // order, so they are compared as a set.
    EXPECT_EQ(names.mid(0, 2), QStringList({"LibraryTemplatesLoading", "LibraryTemplatesLoading"}));
    EXPECT_EQ(QSet<QString>(names.begin() + 2, names.end()),
              (QSet<QString>{"LibraryTemplateCategoriesSuccess", "LibraryTemplatesSuccess"}));
}

// Two template reads in flight at once, of two categories: each answer comes under its own request
// and category, with that category's templates, whichever arrives first.
TEST_F(LibraryBlocTest, OverlappingTemplateReadsAreEachAnsweredUnderTheirOwnRequest)
{
    auto bloc = makeBloc();
    StateRecorder<LibraryState> recorder(*bloc);
    const auto theses = std::make_shared<const LibraryGetTemplates>(QStringLiteral("Thesis"), 0, false);
    const auto articles = std::make_shared<const LibraryGetTemplates>(QStringLiteral("Article"), 0, false);
    auto first = bloc->add(theses);
    auto second = bloc->add(articles);
    await(std::move(first));
    await(std::move(second));

    // Without this count the loop below could find no answers and still pass.
    ASSERT_EQ(recorder.count<LibraryTemplatesSuccess>(), 2);
    for (const auto& state : recorder.states) {
        const auto* page = dynamic_cast<const LibraryTemplatesSuccess*>(state.get());
        if (!page) {
            continue;
        }
        ASSERT_TRUE(page->category);
        // The expected request is chosen by the category the answer names, so the check holds for
        // either order of arrival.
        EXPECT_EQ(page->operationId(), *page->category == "Thesis" ? theses->operationId() : articles->operationId());
        for (const Template& entry : page->templates) {
            ASSERT_TRUE(entry.category);
            EXPECT_EQ(entry.category->name, *page->category);
        }
        // Each category has two templates, so a page with those of both would have four.
        EXPECT_EQ(page->templates.size(), 2u);
    }
}

TEST_F(LibraryBlocTest, SignOutEmptiesTheBoxAndResetsTheHolder)
{
    auto bloc = makeBloc();
    await(bloc->add(event<LibraryGetCourses>(0, false)));
    // Shows that the box was filled, without which finding it empty at the end would prove
    // nothing.
    ASSERT_TRUE(held(LibraryLocalDataSource::kCoursesKey).is_array());

    StateRecorder<LibraryState> recorder(*bloc);
    // Left unawaited on purpose, so the sign-out on the next line falls while the guidelines are
    // still being read.
    auto pending = bloc->add(event<LibraryGetGuidelines>(QStringLiteral("CM"), 0, false));
    await(users->clearBoxes());
    // The late read has to finish before the checks, or they would pass merely because its answer
    // had not come yet.
    await(std::move(pending));

    EXPECT_NE(bloc->stateAs<LibraryInitial>(), nullptr);
    const QStringList names = recorder.names();
    ASSERT_TRUE(names.contains("LibraryInitial"));
    // Looks only at the states from the reset onwards; an answer that arrived before the sign-out
    // would be allowed.
    EXPECT_FALSE(names.mid(names.indexOf("LibraryInitial")).contains("LibraryGuidelinesSuccess"))
        << "an answer to the previous person is dropped";
    EXPECT_TRUE(held(LibraryLocalDataSource::kCoursesKey).is_null());
    // The guidelines were being read during the sign-out, so this also checks that the late answer
    // did not write itself into the emptied box.
    EXPECT_TRUE(held(LibraryLocalDataSource::kGuidelinesKey).is_null());
}

} // namespace
} // namespace velmora::test
