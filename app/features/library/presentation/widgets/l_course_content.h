#pragma once

#include "core/common/entity/course.h"
#include "features/library/presentation/course/course_contents.h"
#include "features/library/presentation/widgets/library_images.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace velmora {

class AppUserCubit;
class ImageLoader;
class LCourseContentCard;
class LibraryBloc;
class ResearchService;
class SingleShotTimer;
class VHtmlWidget;
class VLabel;
class VNoContent;
class VScrollableTab;

// The body of a course's detail page, one column: the header picture; the name, the description cut
// at 200 characters, the last update and the counts; the about block (only for a course with
// contents); the contents under the tabs All, Articles and Videos, each item a card, or the empty
// panel. Once per opening, when first shown, it marks the course viewed: five seconds later it asks
// LibraryBloc to add the signed-in person's partner to the course's viewers, unless they are listed
// already or have no partner; going before then sends nothing.
class LCourseContent final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDescriptionLimit = 200;
    static constexpr std::chrono::milliseconds kViewedDelay{5000};

    struct Dependencies {
        std::shared_ptr<LibraryBloc> library;
        std::shared_ptr<AppUserCubit> users;
        // The server whose own pictures the course's HTML may show.
        std::shared_ptr<ResearchService> server;
        // Decodes the pictures; none shows them as their placeholders.
        std::shared_ptr<ImageLoader> images;
        // The wait before the viewed mark (a test's own); a real one of its own when none.
        SingleShotTimer* viewedTimer = nullptr;
    };

    LCourseContent(Course course, Dependencies dependencies, QWidget* parent = nullptr);
    ~LCourseContent() override;

    const Course& course() const { return course_; }
    CourseContentTab selectedTab() const { return tab_; }
    VScrollableTab* tabs() const { return tabs_; }
    // The cards of the selected tab, in order.
    const std::vector<LCourseContentCard*>& cards() const { return cards_; }
    // Null while the tab has items.
    VNoContent* emptyPanel() const { return empty_; }
    // Null for a course without contents.
    QWidget* aboutBlock() const { return about_; }
    VLabel* itemsCount() const { return itemsCount_; }
    VLabel* tabCount() const { return tabCount_; }
    VLabel* lastUpdated() const { return lastUpdated_; }
    const LibraryImages& images() const { return images_; }

    // The label of a tab in the window's language.
    QString labelOf(CourseContentTab tab) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildInformation();
    QWidget* buildAbout();
    QWidget* buildContentHeader();
    void selectTab(const QString& label);
    void showTab();
    void retranslate();
    void startViewedMark();
    void sendViewedMark();

    Course course_;
    std::vector<Video> playlist_;
    Dependencies dependencies_;
    LibraryImages images_;
    CourseContentTab tab_ = CourseContentTab::all;
    std::optional<qint64> partnerId_;
    bool viewedChecked_ = false;
    QPointer<SingleShotTimer> viewedTimer_;

    QWidget* about_ = nullptr;
    VLabel* itemsCount_ = nullptr;
    VLabel* tabCount_ = nullptr;
    VLabel* lastUpdated_ = nullptr;
    VScrollableTab* tabs_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    std::vector<LCourseContentCard*> cards_;
    VNoContent* empty_ = nullptr;
};

} // namespace velmora
