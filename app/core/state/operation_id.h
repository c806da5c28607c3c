#pragma once

#include <QtGlobal>

namespace velmora {

// The id of one request to a state holder (an event), which the states of its operation carry back,
// so a screen tells the answers to its own request from those to another sender's. 0 is no request:
// a holder's initial state, a reset.
using OperationId = quint64;

// An id no other request of this run has had.
OperationId nextOperationId();

// The root of every event family: each event is one request, known by its operation id, which every
// state its handler emits carries back (StateBase::operationId).
class EventBase {
public:
    virtual ~EventBase() = default;

    OperationId operationId() const { return operationId_; }

private:
    OperationId operationId_ = nextOperationId();
};

} // namespace velmora
