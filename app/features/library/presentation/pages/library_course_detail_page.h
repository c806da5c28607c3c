#pragma once

#include "core/common/entity/course.h"

#include <QWidget>

#include <memory>

namespace velmora {

class AppInternetConnectionCubit;
class AppUserCubit;
class ImageLoader;
class LCourseContent;
class LibraryBloc;
class ResearchService;
class SingleShotTimer;
class VLayout;

// One course in full, opened from a course card: the course's name in the app bar (no bell, no side
// padding of the scaffold) over the scrolling course content.
class LibraryCourseDetailPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::shared_ptr<LibraryBloc> library;
        std::shared_ptr<AppUserCubit> users;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        std::shared_ptr<ResearchService> server;
        std::shared_ptr<ImageLoader> images;
        // The wait before the viewed mark; the content's own when none.
        SingleShotTimer* viewedTimer = nullptr;
    };

    LibraryCourseDetailPage(const Course& course, Dependencies dependencies, QWidget* parent = nullptr);

    LCourseContent* content() const { return content_; }
    VLayout* layout() const { return layout_; }

private:
    LCourseContent* content_;
    VLayout* layout_;
};

} // namespace velmora
