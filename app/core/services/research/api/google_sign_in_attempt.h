#pragma once

#include "core/error/failure.h"

#include <QObject>

namespace velmora {

// How one browser sign-in ended. The first outcome counts; later ones are ignored.
class GoogleSignInAttempt : public QObject {
    Q_OBJECT
public:
    enum class Outcome { pending, granted, cancelled, failed };

    void finish(Outcome outcome, Failure failure = {})
    {
        if (outcome_ != Outcome::pending) {
            return;
        }
        outcome_ = outcome;
        failure_ = std::move(failure);
        emit ended();
    }

    Outcome outcome() const { return outcome_; }
    const Failure& failure() const { return failure_; }

signals:
    void ended();

private:
    Outcome outcome_ = Outcome::pending;
    Failure failure_;
};

} // namespace velmora
