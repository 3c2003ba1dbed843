#pragma once

#include "handles.h"

namespace vantorel::opencl {

/// Whether the command behind the event is done, or has failed.
bool is_complete(cl_event event) noexcept;

/// A marker behind the work queued so far on the queue, which another queue or the host may wait for. The
/// queue is flushed first, as OpenCL requires of a queue whose event another queue waits for: a driver that
/// batches commands might otherwise never start them. Empty when the queue cannot be marked.
Owned<cl_event> mark_queue(cl_command_queue queue) noexcept;

/// Releases an image or buffer of ours. The driver frees its memory only once the queue is past the commands
/// that use it, so a marker of the queue is kept for `impl::finish_releases`, which waits for it.
void release_memory(cl_command_queue queue, cl_mem memory) noexcept;

/// A share in a queue, for an object that marks it when it is released. A host may release a queue that it
/// lent while our objects of it are still kept.
Owned<cl_command_queue> share_in(cl_command_queue queue);

/// Makes the record of what was released, which must outlive the device cache and is therefore made before
/// it.
void keep_track_of_releases();

}  // namespace vantorel::opencl
