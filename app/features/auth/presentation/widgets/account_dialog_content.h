#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

struct AccountDialogContentOptions {
    // One of the application's pictures (":/svgs/...").
    QString picture;
    QString title;
    QString line;
    // The label of the one full-width button and what it does, given the dialog's content.
    QString action;
    std::function<void(QWidget* content)> onAction;
};

// The content of the account pages' outcome dialogs: a picture, a title, a centred line and one
// primary button; the presenter takes it.
QWidget* buildAccountDialogContent(AccountDialogContentOptions options);

// The onAction that closes the dialog and shows `path` through `page`'s router, while the page is there.
std::function<void(QWidget* content)> closeAndGo(QWidget* page, QString path);

} // namespace velmora
