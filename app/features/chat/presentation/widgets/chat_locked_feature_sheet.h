#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

class QWidget;

namespace velmora {

// The upgrade sheet: the features named in lower case and the plan that includes them (its slug,
// "pro" or "max"); "Upgrade" opens the purchase of that plan. The sheet stays open.
QCoro::Task<> showUpgradeBottomSheet(QWidget* context, const QStringList& features, const QString& tierSlug);

// The sheet of the paper agent without a research project; its button opens the project wizard.
QCoro::Task<> showCreateProjectModal(QWidget* context);

} // namespace velmora
