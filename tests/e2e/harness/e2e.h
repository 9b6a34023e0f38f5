// The end-to-end harness in one include: a private X server, child processes, window helpers
// and window capture.
#pragma once

#include "harness/deadline.h"
#include "harness/process.h"
#include "harness/screen_text.h"
#include "harness/windows.h"
#include "harness/x_server.h"
#include "screen_capture/window_capture.h"
