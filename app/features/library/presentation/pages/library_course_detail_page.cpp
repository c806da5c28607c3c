/*
 * Puts one course's content into a scroll area inside the app's layout, with the course's name as
 * the title. The constructor does all the work: it passes the services on to the content and the
 * connectivity to the layout.
 */
#include "features/library/presentation/pages/library_course_detail_page.h"

#include "features/library/presentation/widgets/l_course_content.h"

#include "core/common/layout/v_layout.h"
#include "core/responsive/responsive_scroll.h"

#include <QVBoxLayout>

namespace velmora {

LibraryCourseDetailPage::LibraryCourseDetailPage(const Course& course, Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("courseDetailPage"));
    // Built first because the layout below wraps it. The shared services are moved out of
    // dependencies, so they cannot be read from it afterwards; viewedTimer is a plain pointer and
    // is copied.
    content_ = new LCourseContent(course,
                                  {.library = std::move(dependencies.library),
                                   .users = std::move(dependencies.users),
                                   .server = std::move(dependencies.server),
                                   .images = std::move(dependencies.images),
                                   .viewedTimer = dependencies.viewedTimer});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout_ = new VLayout(new ResponsiveScroll(content_),
                          {.title = [name = course.displayName](const AppLocalizations&) { return name; },
                           .bodyPaddingOff = true,
                           .alignment = {},
                           .connectivity = std::move(dependencies.connectivity)},
                          this);
    layout->addWidget(layout_);
}

} // namespace velmora
