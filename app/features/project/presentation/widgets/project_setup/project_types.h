#pragma once

#include <QString>

#include <vector>

namespace velmora {

class ProjectTexts;

// A project type the creation wizard offers: the slug stored and sent, the title shown.
struct ProjectTypeEntry {
    QString slug;
    QString title;
};

// The five types, in the order they are offered, titled in the table's language.
std::vector<ProjectTypeEntry> projectTypes(const ProjectTexts& texts);

} // namespace velmora
