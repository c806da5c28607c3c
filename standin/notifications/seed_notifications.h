#pragma once

#include "records/record_types.h"

namespace velmora::standin {

class RecordStore;
class UserNotifications;

// The demo person's notifications of a fresh data folder: sixty over the last ten days, newest a few
// minutes ago, each in English and French. Does nothing when the person has notifications already.
void seedDemoNotifications(UserNotifications& notifications, const RecordStore& records, RecordId partner);

} // namespace velmora::standin
