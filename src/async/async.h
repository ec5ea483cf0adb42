// Runs a task body on a short-lived background thread of its own and reports its
// outcome through a future. There is no pool: tasks are few and strictly
// sequential, and each thread ends when its body returns.
#pragma once

#include "async/future.h"

namespace vantor {

// The body settles the promise it is given. An exception from the body rejects
// the future with the exception's message.
Ref<INxFuture> Async(TNxAsyncPromiseCallback body);

// The body returns an inner future; the task's future settles as that one does.
Ref<INxFuture> Async(TNxAsyncCallback body);

}  // namespace vantor
