#pragma once

#include "core/common/entity/course.h"
#include "core/data/paging_controller.h"
#include "core/state/state_holder.h"
#include "features/library/presentation/widgets/l_course_card.h"
#include "features/library/presentation/widgets/learning_hub_rows.h"
#include "features/library/presentation/widgets/library_images.h"

#include <QWidget>

#include <map>
#include <memory>

namespace velmora {

class AppInternetConnectionCubit;
class ImageLoader;
class LibraryBloc;
class LibraryState;
class VInfiniteScrolling;

// The library's first tab: every course, page by page, as course cards under the title section. The
// list asks for pages; the hub hands each request to LibraryBloc and feeds the answers to its own
// request back to the list (a refresh's first page forced, so the server is asked once). A card opens
// the course's detail page. The hub lives as long as the library tab, so its courses and scroll
// position stay while another tab is shown.
class LearningHubPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<LibraryBloc> library;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // Decodes the courses' pictures; none shows every picture as its placeholder.
        std::shared_ptr<ImageLoader> images;
    };

    explicit LearningHubPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~LearningHubPage() override;

    VInfiniteScrolling* list() const { return list_; }
    const PagingController<Course>& courses() const { return controller_; }
    const LCourseCard& card() const { return card_; }
    const LibraryImages& images() const { return images_; }

private:
    void fetchCourses(PageFetch fetch);
    void handleState(const LibraryState& state);
    void openCourse(const Course& course);

    Dependencies dependencies_;
    PagingController<Course> controller_;
    LibraryImages images_;
    LCourseCard card_{images_};
    LearningHubRows rows_{card_};
    VInfiniteScrolling* list_;
    // The answers to the page asked for last; a newer request (a refresh) drops an older one's.
    OwnAnswers answers_;
    int requestedKey_ = 0;
    // The page number of each key the list may ask for: a key counts the courses listed, the holder
    // counts pages.
    std::map<int, int> pageOfKey_{{0, 0}};
};

} // namespace velmora
