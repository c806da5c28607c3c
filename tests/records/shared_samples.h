#pragma once

// Realistic JSON forms of the commerce, learning, project and account records, as the server sends
// them for the field lists the client asks, and what their writers give back where a test needs it.

#include "core/utils/json.h"

namespace velmora::test::samples {

// A service priced per word, 20 % off, with two variants.
Json product();
Json writtenProduct();
// A card method with one brand that points back to it.
Json cardMethod();
Json writtenCardMethod();
// An order with one line (of product()), one invoice and one uploaded document; an integer total.
Json order();
Json writtenOrder();
Json paymentTransaction();
Json writtenPaymentTransaction();

// A content item as the course search sends it: tags as bare ids, the title as "display_name".
Json courseContent();
Json writtenCourseContent();
// A course with one tag map beside a bare tag id, and courseContent().
Json course();
Json writtenCourse();
Json documentTemplate();

Json milestone();
Json writtenMilestone();
// A project with the milestone (and one bare milestone id), objectives and questions.
Json project(Json milestone);
Json writtenProject(Json milestone);
// A task with two sub-tasks, one of which has a sub-task of its own.
Json task();
Json writtenTask();

Json subscription();
// A session token's payload with the members the signed-in user is read from.
Json sessionPayload();

} // namespace velmora::test::samples
