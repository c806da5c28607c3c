#pragma once

#include <QObject>
#include <QString>

namespace velmora {

// How one browser sign-in ended. The first outcome counts; later ones are ignored.
class GoogleSignInAttempt : public QObject {
    Q_OBJECT
public:
    enum class Outcome { pending, granted, cancelled, failed };

    void finish(Outcome outcome, const QString& failure = {})
    {
        if (outcome_ != Outcome::pending) {
            return;
        }
        outcome_ = outcome;
        failure_ = failure;
        emit ended();
    }

    Outcome outcome() const { return outcome_; }
    const QString& failure() const { return failure_; }

signals:
    void ended();

private:
    Outcome outcome_ = Outcome::pending;
    QString failure_;
};

} // namespace velmora
