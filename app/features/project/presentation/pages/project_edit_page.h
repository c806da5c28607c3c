#pragma once

#include "core/route/route_arguments.h"

#include <QWidget>

#include <memory>

namespace velmora {

class AppInternetConnectionCubit;
class VElevatedButton;

// The page a settings section edits on: its title, the section's editor filling the height and, when
// the section saves, the save button under it. The page never closes itself: the section does.
class ProjectEditPage final : public QWidget {
    Q_OBJECT
public:
    ProjectEditPage(EditProjectArguments arguments, std::shared_ptr<AppInternetConnectionCubit> connectivity,
                    QWidget* parent = nullptr);

    QWidget* editor() const { return editor_; }
    // Null without a save action.
    VElevatedButton* saveButton() const { return save_; }

private:
    QPointer<QWidget> editor_;
    VElevatedButton* save_ = nullptr;
};

} // namespace velmora
