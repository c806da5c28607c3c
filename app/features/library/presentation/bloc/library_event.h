#pragma once

#include "core/state/operation_id.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora {

// What a library screen asks of LibraryBloc. The states that answer an event carry its operation id
// back with what it asked for (the page, the category or the country), so each screen picks its own
// answers out of the states every library screen sees. The lists are read in pages of
// kLibraryPageSize, pages counted from 0.
class LibraryEvent : public EventBase {};

// A page of the course list (all courses: the list takes no conditions).
class LibraryGetCourses final : public LibraryEvent {
public:
    LibraryGetCourses(int page, bool forceRemote) : page(page), forceRemote(forceRemote) {}
    const int page;
    const bool forceRemote;
};

// Marks the course viewed by the partner, the signed-in person's own (the server refuses another's).
class LibraryAddViewedCourse final : public LibraryEvent {
public:
    LibraryAddViewedCourse(qint64 courseId, qint64 partnerId) : courseId(courseId), partnerId(partnerId) {}
    const qint64 courseId;
    const qint64 partnerId;
};

class LibraryGetTemplateCategories final : public LibraryEvent {
public:
    explicit LibraryGetTemplateCategories(bool forceRemote) : forceRemote(forceRemote) {}
    const bool forceRemote;
};

// A page of the templates of the category named, or of every category; always from the server.
class LibraryGetTemplates final : public LibraryEvent {
public:
    LibraryGetTemplates(std::optional<QString> category, int page, bool forceRemote)
        : category(std::move(category)), page(page), forceRemote(forceRemote)
    {
    }
    const std::optional<QString> category;
    const int page;
    const bool forceRemote;
};

// A page of the guidelines of the institutes of the country (its two-letter code).
class LibraryGetGuidelines final : public LibraryEvent {
public:
    LibraryGetGuidelines(QString countryCode, int page, bool forceRemote)
        : countryCode(std::move(countryCode)), page(page), forceRemote(forceRemote)
    {
    }
    const QString countryCode;
    const int page;
    const bool forceRemote;
};

} // namespace velmora
