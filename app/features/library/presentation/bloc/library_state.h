#pragma once

#include "core/common/entity/course.h"
#include "core/common/entity/guideline.h"
#include "core/common/entity/template.h"
#include "core/common/entity/template_category.h"
#include "core/error/failure.h"
#include "core/state/state_holder.h"
#include "core/state/state_with.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

// The states of LibraryBloc: one family per operation. Every library screen sees every state,
// whichever screen asked: each reacts only to the families of what it asked for, and to the states
// carrying the operation id (and the page, category or country) of its own events. An answer's
// records are the page read; the server's total count is not passed on.
class LibraryState : public StateBase {};

// Before the first event, and again after sign-out.
class LibraryInitial final : public LibraryState {};

// A failed read: the failure, whose text the screen picks by its kind.
class LibraryFailureState : public LibraryState {
public:
    explicit LibraryFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

// What the states carry: what the request asked for, and with it what it answered.
struct LibraryCoursesPage {
    int page;
};
struct LibraryCoursesAnswer : LibraryCoursesPage {
    std::vector<Course> courses;
};
struct LibraryViewedCourse {
    qint64 courseId; // the course the server's answer names
};
struct LibraryTemplatesPage {
    std::optional<QString> category; // none: every category
    int page;
};
struct LibraryTemplatesAnswer : LibraryTemplatesPage {
    std::vector<Template> templates;
};
struct LibraryCategoriesAnswer {
    std::vector<TemplateCategory> categories;
};
struct LibraryGuidelinesPage {
    QString countryCode;
    int page;
};
struct LibraryGuidelinesAnswer : LibraryGuidelinesPage {
    std::vector<Guideline> guidelines;
};

// --- a page of courses
class LibraryCoursesLoading final : public LibraryState {};
class LibraryCoursesSuccess final : public StateWith<LibraryState, LibraryCoursesAnswer> {
    using StateWith::StateWith;
};
class LibraryCoursesFailure final : public FailureWith<LibraryFailureState, LibraryCoursesPage> {
    using FailureWith::FailureWith;
};

// --- a course marked viewed; a mark the server did not save emits nothing
class LibraryAddViewedCourseSuccess final : public StateWith<LibraryState, LibraryViewedCourse> {
    using StateWith::StateWith;
};

// --- the templates tab: its loading state starts both a page of templates and the categories
class LibraryTemplatesLoading final : public LibraryState {};
class LibraryTemplatesSuccess final : public StateWith<LibraryState, LibraryTemplatesAnswer> {
    using StateWith::StateWith;
};
class LibraryTemplatesFailure final : public FailureWith<LibraryFailureState, LibraryTemplatesPage> {
    using FailureWith::FailureWith;
};
class LibraryTemplateCategoriesSuccess final : public StateWith<LibraryState, LibraryCategoriesAnswer> {
    using StateWith::StateWith;
};
class LibraryTemplateCategoriesFailure final : public LibraryFailureState {
    using LibraryFailureState::LibraryFailureState;
};

// --- a page of a country's guidelines
class LibraryGuidelinesLoading final : public LibraryState {};
class LibraryGuidelinesSuccess final : public StateWith<LibraryState, LibraryGuidelinesAnswer> {
    using StateWith::StateWith;
};
class LibraryGuidelinesFailure final : public FailureWith<LibraryFailureState, LibraryGuidelinesPage> {
    using FailureWith::FailureWith;
};

} // namespace velmora
