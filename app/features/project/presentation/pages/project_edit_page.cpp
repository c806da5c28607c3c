/*
 * Lays out an editor handed in by the caller, with a save button below it when the caller gives a
 * save action, inside the common page layout. The arguments carry the editor, title, button text
 * and action; this page adds no logic of its own to saving.
 */
#include "features/project/presentation/pages/project_edit_page.h"

#include "core/common/layout/v_layout.h"
#include "core/common/widgets/v_elevated_button.h"
#include "core/responsive/responsive_constraint.h"
#include "core/theme/tokens.h"

#include <QVBoxLayout>

namespace velmora {

// editor_ is a QPointer, so editor() gives null once the widget has been destroyed. The editor's
// stretch of 1 takes the spare height, while the save bar keeps its own.
ProjectEditPage::ProjectEditPage(EditProjectArguments arguments, std::shared_ptr<AppInternetConnectionCubit> connectivity,
                                 QWidget* parent)
    : QWidget(parent), editor_(arguments.child)
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceLg));
    if (editor_) {
        auto* editorColumn = new ResponsiveConstraint(editor_, tokens::contentWide, body);
        editorColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        column->addWidget(editorColumn, 1, Qt::AlignHCenter);
    }
    if (arguments.onSave) {
        save_ = new VElevatedButton(arguments.buttonText, std::move(arguments.onSave), {}, body);
        save_->setObjectName(QStringLiteral("saveEdit"));
        auto* bar = new ResponsiveConstraint(save_, tokens::contentWide, body);
        bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(bar, 0, Qt::AlignHCenter);
        column->addSpacing(int(tokens::spaceXl));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The title is copied into the function because the layout may ask for it after the
    // constructor's arguments are gone. It is the same text in whatever language is asked for.
    layout->addWidget(new VLayout(body, {.title = [title = arguments.title](const AppLocalizations&) { return title; },
                                         .alignment = {},
                                         .connectivity = std::move(connectivity)}));
}

} // namespace velmora
