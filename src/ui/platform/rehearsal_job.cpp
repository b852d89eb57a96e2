/*
 * Passes a rehearsal's yield to the pump's throttled message run.
 */
#include "platform/rehearsal_job.h"

#include "platform/message_pump.h"

namespace tornel::platform {

void RehearsalJob::yield() { pump_.letMessagesRun(); }

}  // namespace tornel::platform
